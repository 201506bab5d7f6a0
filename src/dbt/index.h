#pragma once
// The resolution index: which dbt models a table reference could mean.

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "sql/normalizer/normalizer.h"

namespace refwright::dbt {

struct ModelInfo {
  std::string name;  // file name without its last extension, case kept: the ref() argument
  std::string path;  // relative to the project directory, "/" separators
  std::optional<std::string> database;  // lower case
  std::optional<std::string> schema;    // lower case

  bool operator==(const ModelInfo&) const = default;
};

struct Unique {
  ModelInfo model;
};
struct Ambiguous {
  std::vector<ModelInfo> candidates;  // two or more, in index order
};
struct NotFound {};
using Resolution = std::variant<Unique, Ambiguous, NotFound>;

// Three maps from lower-case keys to models in discovery order; filled once, then only read.
class ResolutionIndex {
 public:
  void insert(const ModelInfo& model);
  // Candidates of the most qualified key present: database.schema.table, schema.table, table.
  std::span<const ModelInfo> lookup(const sql::NormalizedRef& reference) const;
  static Resolution disambiguate(std::span<const ModelInfo> candidates);
  // Number of indexed models: the sum of the list lengths under the bare-name keys.
  std::size_t model_count() const;

 private:
  using Map = std::unordered_map<std::string, std::vector<ModelInfo>>;
  Map by_database_schema_name_;
  Map by_schema_name_;
  Map by_name_;
};

}  // namespace refwright::dbt
