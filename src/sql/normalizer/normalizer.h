#pragma once
// The canonical shape of a table reference: at most database, schema and table, unquoted and
// lower-cased, used for index look-ups and conflict rules.

#include <optional>
#include <string>

#include "sqlkit/object_name.h"

namespace refwright::sql {

struct NormalizedRef {
  std::optional<std::string> database;  // present only with three or more parts
  std::optional<std::string> schema;    // present with two or more parts
  std::string table;                    // always present, may be empty

  // database.schema.table, schema.table or table: the present parts joined by ".".
  std::string lookup_key() const;
};

class Normalizer {
 public:
  virtual ~Normalizer() = default;
  virtual NormalizedRef normalize(const sqlkit::ObjectName& name) const = 0;
};

// Strips stray quoting characters from both ends of every part, lower-cases by the full Unicode
// mapping and keeps the last three parts. Stateless, shared by all workers.
class DefaultNormalizer final : public Normalizer {
 public:
  NormalizedRef normalize(const sqlkit::ObjectName& name) const override;
};

}  // namespace refwright::sql
