/*
 * Reduces a dotted object name to lower-cased database, schema and table parts with stray quote
 * characters stripped. Equal references then produce equal lookup keys regardless of quoting or
 * case.
 */
#include "sql/normalizer/normalizer.h"

#include <vector>

#include "support/text.h"

namespace refwright::sql {

namespace {

constexpr std::string_view kStripped = "\"[]`";

// Strips any run of the characters in kStripped from both ends only, so "[Orders]" gives "orders".
// A part made only of such characters becomes empty.
std::string clean_part(std::string_view value) {
  const std::size_t first = value.find_first_not_of(kStripped);
  if (first == std::string_view::npos) return {};
  const std::size_t last = value.find_last_not_of(kStripped);
  return unicode_lower(value.substr(first, last - first + 1));
}

}  // namespace

std::string NormalizedRef::lookup_key() const {
  std::string key;
  if (database) {
    key += *database;
    key += '.';
  }
  if (schema) {
    key += *schema;
    key += '.';
  }
  key += table;
  return key;
}

NormalizedRef DefaultNormalizer::normalize(const sqlkit::ObjectName& name) const {
  NormalizedRef result;
  const auto& parts = name.parts;
  const std::size_t n = parts.size();
  // An empty name yields an empty table and no schema or database.
  if (n == 0) return result;
  // Parts are taken from the right, so server.db.dbo.t drops "server". "[Sales].[Orders]" gives
  // the key "sales.orders".
  result.table = clean_part(parts[n - 1].value);
  if (n >= 2) result.schema = clean_part(parts[n - 2].value);
  if (n >= 3) result.database = clean_part(parts[n - 3].value);
  return result;
}

}  // namespace refwright::sql
