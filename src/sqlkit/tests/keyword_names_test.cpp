// Every word of the keyword table against each dialect's reserved-word list, as its manual gives
// it (tests/reserved_words/<dialect>.txt): a word the dialect does not reserve names tables,
// columns and aliases; a word it reserves never names a table unless quoted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../src/keywords.h"
#include "sqlkit/script.h"
#include "test_files.h"

namespace sqlkit {
namespace {

std::set<std::string> word_list(const std::string& name) {
  const auto path =
      std::filesystem::path(SQLKIT_GOLDEN_DIR).parent_path() / "reserved_words" / (name + ".txt");
  std::istringstream in(testing_files::read_text(path));
  std::set<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') words.insert(line);
  }
  return words;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct DialectUnderTest {
  DialectKind kind;
  const char* list;  // file of reserved words
  const char* open;  // identifier quotes
  const char* close;
};

constexpr DialectUnderTest kDialects[] = {
    {DialectKind::Ansi, "ansi", "\"", "\""},
    {DialectKind::MsSql, "mssql", "[", "]"},
    {DialectKind::Postgres, "postgres", "\"", "\""},
    {DialectKind::MySql, "mysql", "`", "`"},
    {DialectKind::BigQuery, "bigquery", "`", "`"},
    {DialectKind::Snowflake, "snowflake", "\"", "\""},
    {DialectKind::DuckDb, "duckdb", "\"", "\""},
};

// Collects every failing word, dialect and position, so one run reports them all.
class Checker {
 public:
  Checker(const DialectUnderTest& d, std::string word) : d_(d), w_(std::move(word)) {}

  // The text parses; `table`, when given, is among the relations it reports.
  void parses(const std::string& sql, const std::string& table = "") {
    auto script = parse(sql, dialect(d_.kind));
    if (!script.ok()) return report(sql, script.error().message);
    if (!table.empty() && !reports(*script, table))
      report(sql, "the relation " + table + " is missing");
  }

  // The text does not read `word` as a table name: it fails, or reports no such relation.
  void never_names_table(const std::string& sql) {
    auto script = parse(sql, dialect(d_.kind));
    if (script.ok() && reports(*script, w_)) report(sql, "a reserved word named a table");
  }

  std::vector<std::string> failures;

 private:
  static bool reports(Script& script, const std::string& table) {
    bool found = false;
    visit_relations(script, [&](RelationRef& ref) {
      found = found || lower(to_sql(ref.name)) == table;
      return VisitControl::Continue;
    });
    return found;
  }
  void report(const std::string& sql, const std::string& why) {
    failures.push_back(std::string(d_.list) + " " + w_ + ": " + sql + "  -- " + why);
  }

  const DialectUnderTest& d_;
  std::string w_;
};

void check_name(Checker& c, Kw kw, const std::string& w) {
  // DUAL names the dummy table of one row (FROM DUAL), which is no table of the user's.
  c.parses("SELECT * FROM " + w, kw == KW_DUAL ? "" : w);
  c.parses("SELECT * FROM s." + w, "s." + w);
  c.parses("INSERT INTO " + w + " VALUES (1)", w);
  c.parses("UPDATE " + w + " SET a = 1 WHERE b = 2", w);
  c.parses("CREATE TABLE " + w + " (a INT)", w);
  c.parses("SELECT " + w + " FROM t", "t");
  c.parses("SELECT t." + w + " FROM t", "t");
  c.parses("CREATE TABLE t (" + w + " INT)", "t");
  c.parses("SELECT a FROM t WHERE " + w + " = 1", "t");
  c.parses("SELECT a AS " + w + " FROM t", "t");
  c.parses("SELECT * FROM t AS " + w, "t");
  // Words that continue the clause they follow take an alias only after AS.
  if (keyword_info(kw).flags & (KF_NOALIAS | KF_NOALIAS_PAREN)) return;
  c.parses("SELECT * FROM t " + w + " WHERE a = 1", "t");
  c.parses("SELECT a " + w + " FROM t", "t");
}

TEST(KeywordNames, EachDialectReadsItsNonReservedWordsAsNamesAndRejectsItsReservedOnes) {
  std::vector<std::string> failures;
  std::size_t reserved_seen = 0;
  for (const DialectUnderTest& d : kDialects) {
    const std::set<std::string> reserved = word_list(d.list);
    ASSERT_FALSE(reserved.empty()) << d.list;
    // Reserved words the library still reads as names, each with the reason in its file.
    const std::set<std::string> read_as_names = word_list(std::string(d.list) + "_read_as_names");
    // PostgreSQL: a word that is not reserved names a function unless the manual says it cannot.
    const std::set<std::string> not_functions =
        d.kind == DialectKind::Postgres ? word_list("postgres_col_name") : std::set<std::string>{};
    for (int k = KW_NONE + 1; k < KW_COUNT_; ++k) {
      const KeywordInfo& info = keyword_info(static_cast<Kw>(k));
      const std::string w = lower(info.text);
      Checker c(d, w);
      const bool listed = reserved.count(std::string(info.text)) != 0;
      reserved_seen += listed;
      if (listed && read_as_names.count(std::string(info.text)) == 0) {
        c.never_names_table("SELECT * FROM " + w);
        const std::string quoted = std::string(d.open) + w + d.close;
        c.parses("SELECT * FROM " + quoted, quoted);
      } else {
        check_name(c, static_cast<Kw>(k), w);
        // OPERATOR( opens a qualified operator, OPERATOR(pg_catalog.+), never a call.
        if (d.kind == DialectKind::Postgres && not_functions.count(std::string(info.text)) == 0 &&
            k != KW_OPERATOR)
          c.parses("SELECT " + w + "(1)");
      }
      failures.insert(failures.end(), c.failures.begin(), c.failures.end());
    }
  }
  // Every word of the manuals' lists is a keyword, so the reserved side is checked for all of them.
  std::size_t listed = 0;
  for (const DialectUnderTest& d : kDialects) listed += word_list(d.list).size();
  EXPECT_EQ(reserved_seen, listed) << "a reserved word of a manual is missing from keywords.def";
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " failures:\n" << all;
}

}  // namespace
}  // namespace sqlkit
