// Golden files: tests/sql/<dialect>/*.sql, each with what the library makes of it stored beside it
// (x.relations, or fail_x.error for files that must be rejected). SQLKIT_UPDATE_GOLDEN=1 rewrites
// the expectations after a deliberate change; review the diff before committing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sqlkit/debug.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"
#include "test_files.h"

namespace sqlkit {
namespace {

namespace fs = std::filesystem;

// Root of the golden tree; each dialect has a folder below it.
const fs::path kGoldenDir = SQLKIT_GOLDEN_DIR;
// Folder names, spelt as dialect_from_name accepts them; the layout test rejects any folder not
// listed here.
constexpr std::string_view kDialects[] = {"ansi",     "mssql",     "postgres", "mysql",
                                          "bigquery", "snowflake", "duckdb",   "generic"};

using testing_files::read_text;
using testing_files::updating;

// A prefix test on the file name alone, so a fail_ in a directory name does not count.
bool expects_error(const fs::path& sql) {
  return sql.filename().string().rfind("fail_", 0) == 0;
}

// E.g. postgres/joins.sql expects postgres/joins.relations and postgres/fail_joins.sql expects
// postgres/fail_joins.error, in the same folder.
fs::path expectation_of(const fs::path& sql) {
  fs::path out = sql;
  out.replace_extension(expects_error(sql) ? ".error" : ".relations");
  return out;
}

// One test parameter: the folder name, later turned into a dialect, and the path of the .sql file.
struct GoldenFile {
  std::string dialect;
  fs::path sql;
};

// Sorted, so that a listing of the tests reads like the folders.
std::vector<GoldenFile> golden_files(std::string_view dialect_folder) {
  std::vector<GoldenFile> files;
  // With the error_code overload a missing folder yields no files instead of throwing while the
  // suites are being built.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kGoldenDir / dialect_folder, ec))
    if (entry.path().extension() == ".sql")
      files.push_back({std::string(dialect_folder), entry.path()});
  // Paths are compared as paths, so the order follows file names within the folder.
  std::sort(files.begin(), files.end(),
            [](const GoldenFile& a, const GoldenFile& b) { return a.sql < b.sql; });
  return files;
}

// googletest allows only letters, digits and underscores in a name, so any other character becomes
// _, e.g. "fail_join-2" gives "fail_join_2".
std::string test_name(const ::testing::TestParamInfo<GoldenFile>& info) {
  std::string name = info.param.sql.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// What the library makes of the file: its relations, or the error message of a rejected file.
std::string actual_output(const GoldenFile& file, const std::string& source) {
  const std::optional<DialectKind> kind = dialect_from_name(file.dialect);
  // Returns a fixed line rather than failing, so the result is still text that can be stored or
  // compared.
  if (!kind) return "unknown dialect folder\n";
  auto script = parse(source, dialect(*kind));
  // Appends a newline, so a stored .error file ends in one.
  if (!script.ok()) return script.error().message + "\n";
  return dump_relations(*script);
}

class GoldenTest : public ::testing::TestWithParam<GoldenFile> {};

// Parses the file and checks the outcome its name asks for; an accepted file must also print back
// unchanged. Then its output is compared with the stored expectation, or written over it when
// updating.
TEST_P(GoldenTest, Matches) {
  const GoldenFile& file = GetParam();
  const std::string source = read_text(file.sql);
  const std::optional<DialectKind> kind = dialect_from_name(file.dialect);
  ASSERT_TRUE(kind) << file.dialect;
  auto script = parse(source, dialect(*kind));
  if (expects_error(file.sql)) {
    EXPECT_FALSE(script.ok()) << file.sql << " parses, but its name says it must not";
  } else {
    ASSERT_TRUE(script.ok()) << file.sql << ": " << script.error().message;
    // A visitor that changes nothing: after visit_relations has walked the tree, print must still
    // reproduce the source byte for byte.
    visit_relations(*script, [](RelationRef&) { return VisitControl::Continue; });
    EXPECT_EQ(print(*script), source) << file.sql << " does not print back byte for byte";
  }

  const std::string actual = actual_output(file, source);
  const fs::path expected_path = expectation_of(file.sql);
  // Writes only an expectation that is missing or differs, and names it, so the run lists just the
  // files that changed; nothing is compared while updating.
  if (updating()) {
    if (!fs::exists(expected_path) || read_text(expected_path) != actual) {
      std::ofstream(expected_path, std::ios::binary) << actual;
      std::cout << "updated " << expected_path.string() << "\n";
    }
    return;
  }
  // Stops here when the expectation is missing, so the comparison below never reads a file that
  // does not exist.
  ASSERT_TRUE(fs::exists(expected_path))
      << expected_path << " is missing: run the tests with SQLKIT_UPDATE_GOLDEN=1 and review it";
  EXPECT_EQ(read_text(expected_path), actual) << expected_path;
}

// One suite per dialect folder, so names read like ansi/GoldenTest.Matches/<stem>; a folder with
// no .sql files gives its suite no tests.
INSTANTIATE_TEST_SUITE_P(ansi, GoldenTest, ::testing::ValuesIn(golden_files("ansi")), test_name);
INSTANTIATE_TEST_SUITE_P(mssql, GoldenTest, ::testing::ValuesIn(golden_files("mssql")), test_name);
INSTANTIATE_TEST_SUITE_P(postgres, GoldenTest, ::testing::ValuesIn(golden_files("postgres")),
                         test_name);
INSTANTIATE_TEST_SUITE_P(mysql, GoldenTest, ::testing::ValuesIn(golden_files("mysql")), test_name);
INSTANTIATE_TEST_SUITE_P(bigquery, GoldenTest, ::testing::ValuesIn(golden_files("bigquery")),
                         test_name);
INSTANTIATE_TEST_SUITE_P(snowflake, GoldenTest, ::testing::ValuesIn(golden_files("snowflake")),
                         test_name);
INSTANTIATE_TEST_SUITE_P(duckdb, GoldenTest, ::testing::ValuesIn(golden_files("duckdb")),
                         test_name);
INSTANTIATE_TEST_SUITE_P(generic, GoldenTest, ::testing::ValuesIn(golden_files("generic")),
                         test_name);

// A misspelt folder or a stray expectation would silently test nothing.
TEST(GoldenLayoutTest, EveryFileBelongsToATest) {
  // Any entry of the golden root, file or folder, must bear a name listed in kDialects.
  for (const auto& folder : fs::directory_iterator(kGoldenDir)) {
    const std::string name = folder.path().filename().string();
    ASSERT_TRUE(std::find(std::begin(kDialects), std::end(kDialects), name) != std::end(kDialects))
        << folder.path() << " is no dialect folder";
    // Each file other than .sql must be exactly the expectation of a .sql beside it: x.relations
    // without x.sql fails, and so does fail_x.relations, since fail_x.sql expects fail_x.error.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const fs::path& p = entry.path();
      if (p.extension() == ".sql") continue;
      fs::path sql = p;
      sql.replace_extension(".sql");
      EXPECT_TRUE(fs::exists(sql) && expectation_of(sql) == p)
          << p << " is the expectation of no golden file";
    }
  }
}

// Collects the table's keywords into a sorted set, without duplicates, for comparing with what the
// golden files use.
std::set<std::string> dispatch_keywords(StatementTableKind table) {
  std::set<std::string> out;
  for (std::string_view k : statement_keywords(table)) out.emplace(k);
  return out;
}

// Keywords that open a line (statements in the golden files start lines) of the files of a
// dialect that parse.
std::set<std::string> line_leading_keywords(const std::vector<std::string_view>& dialects) {
  std::set<std::string> out;
  for (std::string_view folder : dialects) {
    const std::optional<DialectKind> found = dialect_from_name(folder);
    // A name that is no dialect is skipped.
    if (!found) continue;
    const DialectKind kind = *found;
    for (const GoldenFile& file : golden_files(folder)) {
      const std::string source = read_text(file.sql);
      // Rejected files are skipped, as their words do not show that a statement was read.
      if (expects_error(file.sql) || !parse(source, dialect(kind)).ok()) continue;
      // Each line of the token dump starts with the token's byte offset; a word token contains " a
      // word [" followed by its text and a ].
      std::istringstream dump(dump_tokens(source, dialect(kind)));
      for (std::string line; std::getline(dump, line);) {
        const std::size_t open = line.find(" a word [");
        if (open == std::string::npos) continue;
        const std::size_t offset = std::stoul(line);
        // Finds the newline before the token; for offset 0 the search starts at 0, as offset - 1
        // would wrap. E.g. in "SELECT 1;\n  INSERT" INSERT sits at offset 12, the newline at 9, so
        // from is 10.
        const std::size_t line_start = source.rfind('\n', offset == 0 ? 0 : offset - 1);
        const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
        // Keeps the word only when nothing but blanks lies between the line start and it: from 10
        // the first non-blank is at 12, which is not below 12, so INSERT counts.
        if (offset > 0 && source.find_first_not_of(" \t\r", from) < offset) continue;
        // 9 is the length of " a word [", so kw is where the word's text begins.
        const std::size_t kw = open + 9;
        out.insert(line.substr(kw, line.find(']', kw) - kw));
      }
    }
  }
  return out;
}

// Lists each wanted keyword missing from have, each behind a space, so an empty result means none
// is missing.
std::string missing(const std::set<std::string>& wanted, const std::set<std::string>& have) {
  std::string out;
  for (const std::string& k : wanted)
    if (!have.count(k)) out += " " + k;
  return out;
}

// The size floors keep an empty keyword table from passing with nothing to check. Common keywords
// may be used in the files of any dialect, Batch keywords only in the mssql files.
TEST(GoldenCoverageTest, EveryDispatchedStatementKeywordOpensAStatement) {
  const std::set<std::string> common = dispatch_keywords(StatementTableKind::Common);
  const std::set<std::string> tsql = dispatch_keywords(StatementTableKind::Batch);
  ASSERT_GT(common.size(), 20u);
  ASSERT_GT(tsql.size(), 10u);
  EXPECT_EQ(missing(common, line_leading_keywords(std::vector<std::string_view>(
                                std::begin(kDialects), std::end(kDialects)))),
            "")
      << "statement keywords that no golden file uses";
  EXPECT_EQ(missing(tsql, line_leading_keywords({"mssql"})), "")
      << "T-SQL statement keywords that no mssql golden file uses";
}

}  // namespace
}  // namespace sqlkit
