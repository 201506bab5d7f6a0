#pragma once
// The resolution index: which dbt models a table reference could mean.

#include <cstdint>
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
  // Keys come from file and folder names; a seed drawn per index keeps their hashes unpredictable.
  struct SeededHash {
    std::uint64_t seed = 0;
    std::size_t operator()(const std::string& key) const noexcept;
  };
  using Map = std::unordered_map<std::string, std::vector<ModelInfo>, SeededHash>;

  static std::uint64_t draw_seed();

  std::uint64_t seed_ = draw_seed();
  Map by_database_schema_name_{0, SeededHash{seed_}};
  Map by_schema_name_{0, SeededHash{seed_}};
  Map by_name_{0, SeededHash{seed_}};
};

}  // namespace refwright::dbt
