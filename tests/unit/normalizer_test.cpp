/*
 * Tests of DefaultNormalizer through the Normalizer interface. An object name is reduced to a
 * reference of up to three parts: table, schema and database. Each part has its quoting removed
 * and is lowercased, and lookup_key joins the parts present with dots. name_of builds a name whose
 * parts carry quote character 0.
 */
#include "sql/normalizer/normalizer.h"

#include <gtest/gtest.h>

namespace refwright::sql {
namespace {

sqlkit::ObjectName name_of(std::initializer_list<std::string> values) {
  sqlkit::ObjectName name;
  for (const auto& value : values) name.parts.push_back({value, 0});
  return name;
}

TEST(DefaultNormalizer, KeepsTheLastThreeCleanedParts) {
  const struct {
    sqlkit::ObjectName name;
    std::optional<std::string> database;
    std::optional<std::string> schema;
    std::string table;
    std::string key;
  } cases[] = {
      {name_of({}), {}, {}, "", ""},
      {name_of({"Orders"}), {}, {}, "orders", "orders"},
      {name_of({"dbo", "Orders"}), {}, "dbo", "orders", "dbo.orders"},
      {name_of({"Sales", "dbo", "Orders"}), "sales", "dbo", "orders", "sales.dbo.orders"},
      {name_of({"srv", "Sales", "dbo", "Orders"}), "sales", "dbo", "orders", "sales.dbo.orders"},
      {name_of({"[Orders]"}), {}, {}, "orders", "orders"},
      {name_of({"`Orders`"}), {}, {}, "orders", "orders"},
      {name_of({"\"[Orders]\""}), {}, {}, "orders", "orders"},
      {name_of({"Or\"ders"}), {}, {}, "or\"ders", "or\"ders"},
      {name_of({"'Orders' "}), {}, {}, "'orders' ", "'orders' "},
      {name_of({"[]", "Orders"}), {}, "", "orders", ".orders"},
      {name_of({"ÉTÉ"}), {}, {}, "été", "été"},
  };
  const DefaultNormalizer normalizer;
  // The call goes through the base class so the virtual dispatch is exercised.
  const Normalizer& through_interface = normalizer;
  for (const auto& c : cases) {
    const NormalizedRef ref = through_interface.normalize(c.name);
    EXPECT_EQ(ref.database, c.database) << c.key;
    EXPECT_EQ(ref.schema, c.schema) << c.key;
    EXPECT_EQ(ref.table, c.table) << c.key;
    EXPECT_EQ(ref.lookup_key(), c.key);
  }
}

TEST(DefaultNormalizer, IgnoresQuoteCharacters) {
  sqlkit::ObjectName quoted;
  // Each part records its quote character, but the key is still built from the lowercased text
  // alone.
  quoted.parts = {{"Dbo", '['}, {"Orders", '"'}};
  const NormalizedRef ref = DefaultNormalizer().normalize(quoted);
  EXPECT_EQ(ref.lookup_key(), "dbo.orders");
}

}  // namespace
}  // namespace refwright::sql
