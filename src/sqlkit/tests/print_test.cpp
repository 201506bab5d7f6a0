// The printer: the source comes back byte for byte, with only the replaced names changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "sqlkit/dialect.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"
#include "test_files.h"

namespace sqlkit {
namespace {

std::string replace_all(const char* sql, DialectKind kind,
                        const std::function<bool(const RelationRef&)>& which,
                        const std::string& text) {
  auto script = parse(sql, dialect(kind));
  EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error().message);
  if (!script.ok()) return "";
  visit_relations(*script, [&](RelationRef& ref) {
    if (which(ref)) ref.name.parts = {IdentPart{text, 0}};
    return VisitControl::Continue;
  });
  return print(*script);
}

TEST(PrintTest, ReplacingANameKeepsAliasHintsAndLayout) {
  const auto all = [](const RelationRef&) { return true; };
  EXPECT_EQ(replace_all("SELECT o.id\r\nFROM dbo.Orders o WITH (NOLOCK) -- keep\r\n",
                        DialectKind::MsSql, all, "{{ ref('orders') }}"),
            "SELECT o.id\r\nFROM {{ ref('orders') }} o WITH (NOLOCK) -- keep\r\n");
  EXPECT_EQ(replace_all("\xEF\xBB\xBFselect * from [Sales].[Order Lines] AS l;\nGO\n",
                        DialectKind::MsSql, all, "{{ ref('lines') }}"),
            "\xEF\xBB\xBFselect * from {{ ref('lines') }} AS l;\nGO\n");
}

TEST(PrintTest, OnlyChangedNamesAreRewritten) {
  const auto only_b = [](const RelationRef& ref) { return ref.name.parts.back().value == "b"; };
  EXPECT_EQ(replace_all("select * from a join B.b on true join \"b\" on true",
                        DialectKind::Postgres, only_b, "X"),
            "select * from a join X on true join X on true");
}

// IDENTIFIER('db.s.t') names its table by the string's parts; the whole call is the name's place.
TEST(PrintTest, IdentifierCallIsReplacedWhole) {
  const auto orders = [](const RelationRef& ref) {
    return ref.name.parts.size() == 3 && ref.name.parts[0].value == "shop" &&
           ref.name.parts.back().value == "orders";
  };
  EXPECT_EQ(replace_all("SELECT * FROM IDENTIFIER('shop.public.orders') o, IDENTIFIER($t) x",
                        DialectKind::Snowflake, orders, "{{ ref('orders') }}"),
            "SELECT * FROM {{ ref('orders') }} o, IDENTIFIER($t) x");
}

TEST(PrintTest, ToSqlQuotesAsWritten) {
  EXPECT_EQ(to_sql(ObjectName{{{"a]b", '['}, {"c\"d", '"'}, {"e`f", '`'}, {"g", 0}}}),
            "[a]]b].\"c\"\"d\".`e``f`.g");
}

TEST(PrintTest, RepeatedVisitsKeepTheLastReplacement) {
  auto script = parse("SELECT * FROM t", dialect(DialectKind::Ansi));
  ASSERT_TRUE(script.ok());
  for (const char* name : {"first", "second"}) {
    visit_relations(*script, [&](RelationRef& ref) {
      ref.name.parts = {IdentPart{name, 0}};
      return VisitControl::Continue;
    });
  }
  EXPECT_EQ(print(*script), "SELECT * FROM second");
}

// Calls `check` with every corpus file that parses, in its folder's dialect; the number of files.
int for_each_parsed_corpus_file(
    const std::function<void(const std::filesystem::path&, const std::string&, DialectKind,
                             Script&)>& check) {
  const std::filesystem::path root = SQLKIT_CORPUS_DIR;
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return 0;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    // The folder of PostgreSQL text meant to be rejected still has files that parse.
    const std::string folder = entry.path().filename().string();
    const std::optional<DialectKind> kind =
        dialect_from_name(folder == "postgres-invalid" ? "postgres" : folder);
    if (!kind) continue;
    for (const auto& file : std::filesystem::directory_iterator(entry.path())) {
      if (file.path().extension() != ".sql") continue;
      const std::string text = testing_files::read_text(file.path());
      auto script = parse(text, dialect(*kind));
      if (!script.ok()) continue;
      check(file.path(), text, *kind, *script);
      ++files;
    }
  }
  return files;
}

// Over the whole corpus: every file that parses prints back byte for byte without edits.
TEST(PrintTest, CorpusRoundTrip) {
  const int files = for_each_parsed_corpus_file(
      [](const std::filesystem::path& path, const std::string& text, DialectKind, Script& script) {
        visit_relations(script, [](RelationRef&) { return VisitControl::Continue; });
        EXPECT_EQ(print(script), text) << path;
      });
  if (files == 0) GTEST_SKIP() << "no corpus at " << SQLKIT_CORPUS_DIR;
  EXPECT_GT(files, 1000);
}

// What a migration writes must read again, with nothing left to rewrite: every table name of every
// corpus file that parses is replaced by a template, and the result parses and hands over no
// table name that was replaced.
TEST(PrintTest, ReplacedCorpusFilesParseAgainWithoutTables) {
  const auto replaceable = [](const RelationRef& ref) {
    return ref.kind == RelationKind::Table && !ref.names_cte;
  };
  const int files = for_each_parsed_corpus_file(
      [&](const std::filesystem::path& path, const std::string&, DialectKind kind, Script& script) {
        visit_relations(script, [&](RelationRef& ref) {
          if (replaceable(ref)) ref.name.parts = {IdentPart{"{{ ref('m') }}", 0}};
          return VisitControl::Continue;
        });
        const std::string migrated = print(script);
        auto again = parse(migrated, dialect(kind));
        ASSERT_TRUE(again.ok()) << path << ": " << again.error().message;
        int left = 0;
        visit_relations(*again, [&](RelationRef& ref) {
          left += replaceable(ref) ? 1 : 0;
          return VisitControl::Continue;
        });
        EXPECT_EQ(left, 0) << path;
      });
  if (files == 0) GTEST_SKIP() << "no corpus at " << SQLKIT_CORPUS_DIR;
}

}  // namespace
}  // namespace sqlkit
