// Object names as the visitor hands them over and as they print back.

#include "sqlkit/object_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlkit/script.h"

namespace sqlkit {
namespace {

// Parses sql in the given dialect and returns each relation name the visitor hands over, in visit
// order. On a parse failure it records a non-fatal failure with the parser's message and returns
// an empty list, so the size assertions that follow stop the test.
std::vector<ObjectName> names_of(const char* sql, DialectKind kind) {
  std::vector<ObjectName> names;
  auto script = parse(sql, dialect(kind));
  EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error().message);
  if (!script.ok()) return names;
  visit_relations(*script, [&](RelationRef& ref) {
    names.push_back(ref.name);
    return VisitControl::Continue;
  });
  return names;
}

TEST(ObjectNameTest, PrintsEachPartWithTheQuotesItWasWrittenWith) {
  // A quote of 0 prints the part bare, and a closing quote inside the value is doubled. A part
  // whose third field is true prints inside the previous part's quotes, after a dot, so the three
  // BigQuery parts become one quoted path.
  const std::vector<std::pair<ObjectName, std::string>> cases = {
      {{{{"dbo", 0}, {"Orders", '['}}}, "dbo.[Orders]"},
      {{{{"Or]ders", '['}}}, "[Or]]ders]"},
      {{{{"a\"b", '"'}, {"c", '`'}}}, "\"a\"\"b\".`c`"},
      {{{{"proj", '`'}, {"ds", '`', true}, {"t", '`', true}}}, "`proj.ds.t`"},
      {{{{"{{ ref('x') }}", 0}}}, "{{ ref('x') }}"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(to_sql(name), text);
}

TEST(ObjectNameTest, AQuotedPathIsSeveralPartsWhereTheDialectSaysSo) {
  const auto bigquery = names_of("SELECT * FROM `proj.staging.orders` o", DialectKind::BigQuery);
  ASSERT_EQ(bigquery.size(), 1u);
  const ObjectName expected{{{"proj", '`'}, {"staging", '`', true}, {"orders", '`', true}}};
  EXPECT_EQ(bigquery[0], expected);
  EXPECT_EQ(to_sql(bigquery[0]), "`proj.staging.orders`");

  const auto mysql = names_of("SELECT * FROM `odd.name` o", DialectKind::MySql);
  ASSERT_EQ(mysql.size(), 1u);
  EXPECT_EQ(mysql[0], (ObjectName{{{"odd.name", '`'}}}));
}

}  // namespace
}  // namespace sqlkit
