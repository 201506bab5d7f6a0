// The corpus ratchet. Two checked-in lists name the corpus files the library does not read right
// today, each with its reason: corpus_known_failures.txt (files that do not parse, and files of
// postgres-invalid that parse although PostgreSQL rejects them) and
// corpus_known_disagreements.txt (PostgreSQL files whose relations differ from PostgreSQL's own
// list). A file outside a list that goes wrong fails the test, and so does a listed file that
// reads right now, so the lists only shrink. SQLKIT_UPDATE_GOLDEN=1 rewrites both lists: reasons
// of files still listed are kept, new entries get the first error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../tools/corpus_oracle.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"
#include "test_files.h"

namespace sqlkit {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpusDir = SQLKIT_CORPUS_DIR;
const fs::path kTestsDir = fs::path(SQLKIT_GOLDEN_DIR).parent_path();

struct CorpusFolder {
  std::string_view folder;
  std::string_view dialect;
  bool must_fail;  // the folder holds text PostgreSQL rejects
};

constexpr CorpusFolder kFolders[] = {
    {"ansi", "ansi", false},           {"tsql", "tsql", false},
    {"postgres", "postgres", false},   {"postgres-invalid", "postgres", true},
    {"mysql", "mysql", false},         {"bigquery", "bigquery", false},
    {"snowflake", "snowflake", false}, {"duckdb", "duckdb", false},
};

// --- The lists and how a run of the corpus is held against them.

enum class Verdict { Right, Wrong, Unchecked };

struct Outcome {
  Verdict verdict = Verdict::Unchecked;
  std::string reason;  // of a wrong file, for a new line of the list
};

// Every corpus file the list may name, by "<folder>/<file name>".
using Outcomes = std::map<std::string, Outcome>;

struct KnownList {
  std::string header;                          // the comment lines at the top, kept on rewrite
  std::map<std::string, std::string> reasons;  // by "<folder>/<file name>"
  std::vector<std::string> faults;             // lines the list should not have
};

KnownList read_list(std::string_view text) {
  KnownList list;
  std::string previous;
  std::size_t number = 0;
  bool in_header = true;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++number;
    if (in_header && (line.empty() || line.front() == '#')) {
      list.header.append(line).push_back('\n');
      continue;
    }
    in_header = false;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) {
      list.faults.push_back("line " + std::to_string(number) +
                            " is not `<folder>/<file name><TAB><reason>`");
      continue;
    }
    std::string key(line.substr(0, tab));
    if (key <= previous)
      list.faults.push_back("line " + std::to_string(number) + " (" + key +
                            ") is out of order or repeated: the list is kept sorted");
    previous = key;
    list.reasons[std::move(key)] = std::string(line.substr(tab + 1));
  }
  return list;
}

struct Reconciled {
  std::vector<std::string> complaints;
  std::string rewritten;  // the list as SQLKIT_UPDATE_GOLDEN=1 writes it
};

Reconciled reconcile(const KnownList& list, const Outcomes& outcomes) {
  Reconciled out{list.faults, list.header};
  std::map<std::string, std::string> kept;
  for (const auto& [key, reason] : list.reasons) {
    const auto it = outcomes.find(key);
    if (it == outcomes.end()) {
      out.complaints.push_back(key + ": listed, but there is no such corpus file");
    } else if (it->second.verdict == Verdict::Right) {
      out.complaints.push_back(key + ": listed, but reads right now: remove it from the list");
    } else {
      kept[key] = reason;
    }
  }
  for (const auto& [key, outcome] : outcomes) {
    if (outcome.verdict != Verdict::Wrong || list.reasons.count(key)) continue;
    out.complaints.push_back(key + ": " + outcome.reason + " (not in the list)");
    kept[key] = outcome.reason;
  }
  for (const auto& [key, reason] : kept)
    out.rewritten.append(key).append("\t").append(reason) += '\n';
  return out;
}

// The first error as a reason: without its position, on one line.
std::string grammar_reason(std::string_view message) {
  const std::size_t at = message.rfind(" at Line: ");
  if (at != std::string_view::npos) message = message.substr(0, at);
  std::string out = "grammar: ";
  for (char c : message) out.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
  return out;
}

// --- The corpus.

using testing_files::read_text;
using testing_files::updating;

std::vector<fs::path> sql_files(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".sql")
      files.push_back(entry.path());
  return files;
}

std::string key_of(std::string_view folder, const fs::path& file) {
  return std::string(folder) + "/" + file.filename().string();
}

// Holds the outcomes against the list in `list_name`; rewrites it instead when updating.
void check_list(const std::string& list_name, const Outcomes& outcomes) {
  const fs::path path = kTestsDir / list_name;
  ASSERT_TRUE(fs::exists(path)) << path;
  const Reconciled result = reconcile(read_list(read_text(path)), outcomes);
  if (updating()) {
    if (read_text(path) != result.rewritten) {
      std::ofstream(path, std::ios::binary) << result.rewritten;
      std::cout << "updated " << path.string() << "\n";
    }
    return;
  }
  std::ostringstream all;
  for (const std::string& c : result.complaints) all << "  " << c << "\n";
  EXPECT_TRUE(result.complaints.empty())
      << list_name << " no longer matches the corpus (SQLKIT_UPDATE_GOLDEN=1 rewrites it; "
      << "give new entries a reason):\n"
      << all.str();
}

TEST(CorpusRatchet, EveryFileParsesOrIsListed) {
  Outcomes outcomes;
  for (const CorpusFolder& folder : kFolders) {
    const std::optional<DialectKind> kind = dialect_from_name(folder.dialect);
    ASSERT_TRUE(kind) << folder.dialect;
    for (const fs::path& file : sql_files(kCorpusDir / folder.folder)) {
      const std::string source = read_text(file);
      auto script = parse(source, dialect(*kind));
      Outcome& o = outcomes[key_of(folder.folder, file)];
      if (folder.must_fail) {
        o.verdict = script ? Verdict::Wrong : Verdict::Right;
        o.reason = "grammar: parses, PostgreSQL rejects it";
      } else {
        o.verdict = script ? Verdict::Right : Verdict::Wrong;
        if (!script) o.reason = grammar_reason(script.error().message);
      }
    }
  }
  if (outcomes.empty()) GTEST_SKIP() << "no corpus at " << kCorpusDir;
  check_list("corpus_known_failures.txt", outcomes);
}

TEST(CorpusRatchet, EveryParsedPostgresFileAgreesWithPostgresOrIsListed) {
  Outcomes outcomes;
  for (const fs::path& file : sql_files(kCorpusDir / "postgres")) {
    fs::path json_path = file;
    json_path.replace_extension(".relations.json");
    Outcome& o = outcomes[key_of("postgres", file)];
    if (!fs::exists(json_path)) continue;
    const std::string source = read_text(file);
    auto script = parse(source, dialect(DialectKind::Postgres));
    if (!script) continue;  // the failure list speaks for it
    const std::string differs = corpus_oracle::disagreement(*script, read_text(json_path));
    o.verdict = differs.empty() ? Verdict::Right : Verdict::Wrong;
    o.reason = "relations: " + differs;
  }
  if (outcomes.empty()) GTEST_SKIP() << "no corpus at " << kCorpusDir;
  check_list("corpus_known_disagreements.txt", outcomes);
}

// --- The parts above, on small fixtures.

Outcome right() {
  return {Verdict::Right, {}};
}
Outcome wrong(std::string reason) {
  return {Verdict::Wrong, std::move(reason)};
}

struct ReconcileCase {
  std::string_view name;
  std::string list;
  Outcomes outcomes;
  std::vector<std::string> complaints;
  std::string rewritten;
};

TEST(CorpusRatchet, ListsOnlyShrink) {
  const std::string header = "# failing files\n\n";
  const ReconcileCase cases[] = {
      {"matching list",
       header + "a/x.sql\tnot ansi: shell text\n",
       {{"a/x.sql", wrong("grammar: E1")}, {"a/y.sql", right()}},
       {},
       header + "a/x.sql\tnot ansi: shell text\n"},
      {"new failure is reported and added with its error",
       header + "a/x.sql\tkept reason\n",
       {{"a/x.sql", wrong("grammar: E1")}, {"a/y.sql", wrong("grammar: E2")}},
       {"a/y.sql: grammar: E2 (not in the list)"},
       header + "a/x.sql\tkept reason\na/y.sql\tgrammar: E2\n"},
      {"listed file that reads right is reported and dropped",
       "a/x.sql\tr\n",
       {{"a/x.sql", right()}},
       {"a/x.sql: listed, but reads right now: remove it from the list"},
       ""},
      {"listed file that does not exist is reported and dropped",
       "a/gone.sql\tr\n",
       {{"a/x.sql", right()}},
       {"a/gone.sql: listed, but there is no such corpus file"},
       ""},
      {"unchecked file keeps its line",
       "postgres/x.sql\trelations: missing: t(1) extra:\n",
       {{"postgres/x.sql", {}}},
       {},
       "postgres/x.sql\trelations: missing: t(1) extra:\n"},
      {"malformed and unsorted lines",
       "a/y.sql\tr\na/x.sql\tr\nno tab\n",
       {{"a/x.sql", wrong("e")}, {"a/y.sql", wrong("e")}},
       {"line 2 (a/x.sql) is out of order or repeated: the list is kept sorted",
        "line 3 is not `<folder>/<file name><TAB><reason>`"},
       "a/x.sql\tr\na/y.sql\tr\n"},
  };
  for (const ReconcileCase& c : cases) {
    const Reconciled result = reconcile(read_list(c.list), c.outcomes);
    EXPECT_EQ(result.complaints, c.complaints) << c.name;
    EXPECT_EQ(result.rewritten, c.rewritten) << c.name;
  }
}

TEST(CorpusRatchet, ReasonIsTheErrorWithoutItsPosition) {
  EXPECT_EQ(grammar_reason("Expected: an expression, found: FROM at Line: 3, Column: 8"),
            "grammar: Expected: an expression, found: FROM");
  EXPECT_EQ(grammar_reason("Expected: an expression, found: \n at Line: 3, Column: 8"),
            "grammar: Expected: an expression, found:  ");
}

// The comparison sqlkit_corpus --oracle prints, on lists written the way PostgreSQL writes them.
TEST(CorpusRatchet, DisagreementNamesWhatDiffers) {
  const struct {
    std::string_view sql;
    std::string_view json;
    std::string_view expected;
  } cases[] = {
      {R"(SELECT * FROM "Sales".Orders o JOIN s.items i ON true)",
       R"({"statements":[{"relations":[{"name":"\"Sales\".Orders","role":"from"},)"
       R"({"name":"s.items","role":"from"}]}]})",
       ""},
      {"SELECT * FROM a", R"({"statements":[{"relations":[]}]})", "missing: extra: a(1)"},
      {"SELECT f() FROM a",
       R"({"statements":[{"relations":[{"name":"a","role":"from"},)"
       R"({"name":"b","role":"from"}]}]})",
       "missing: b(1) extra:"},
      // Names of other objects than tables may be left out; every table role counts.
      {"SELECT nextval('q')",
       R"({"statements":[{"relations":[{"name":"q","role":"FuncCall.regclass"}]}]})", ""},
      {"CREATE SEQUENCE q",
       R"({"statements":[{"relations":[{"name":"q","role":"CreateSeqStmt.sequence"}]}]})", ""},
      {"ALTER INDEX i RENAME TO j",
       R"({"statements":[{"relations":[{"name":"i","role":"RenameStmt.relation:index"}]}]})", ""},
      {"SELECT 1", R"({"statements":[{"relations":[{"name":"t","role":"LockStmt.relations"}]}]})",
       "missing: t(1) extra:"},
      // PostgreSQL names COMMENT ON's object by a string: the table handed over is no extra.
      {"COMMENT ON TABLE t IS 'x'", R"({"statements":[{"relations":[]}]})", ""},
      {"SELECT * FROM a.b.c.d",
       R"({"statements":[{"relations":[{"name":"b.C.d","role":"from"}]}]})", ""},
  };
  for (const auto& c : cases) {
    auto script = parse(c.sql, dialect(DialectKind::Postgres));
    ASSERT_TRUE(script) << c.sql;
    EXPECT_EQ(corpus_oracle::disagreement(*script, c.json), c.expected) << c.sql;
  }
}

}  // namespace
}  // namespace sqlkit
