#include "dbt/index.h"

#include <fmt/format.h>

#include "support/text.h"

namespace refwright::dbt {

namespace {

std::span<const ModelInfo> probe(const std::unordered_map<std::string, std::vector<ModelInfo>>& map,
                                 const std::string& key) {
  const auto found = map.find(key);
  if (found == map.end()) return {};
  return found->second;
}

}  // namespace

void ResolutionIndex::insert(const ModelInfo& model) {
  const std::string name = unicode_lower(model.name);
  if (model.database && model.schema) {
    by_database_schema_name_[fmt::format("{}.{}.{}", *model.database, *model.schema, name)]
        .push_back(model);
  }
  if (model.schema) {
    by_schema_name_[fmt::format("{}.{}", *model.schema, name)].push_back(model);
  }
  by_name_[name].push_back(model);
}

std::span<const ModelInfo> ResolutionIndex::lookup(const sql::NormalizedRef& reference) const {
  if (reference.database && reference.schema && !by_database_schema_name_.empty()) {
    const auto found =
        probe(by_database_schema_name_,
              fmt::format("{}.{}.{}", *reference.database, *reference.schema, reference.table));
    if (!found.empty()) return found;
  }
  if (reference.schema && !by_schema_name_.empty()) {
    const auto found =
        probe(by_schema_name_, fmt::format("{}.{}", *reference.schema, reference.table));
    if (!found.empty()) return found;
  }
  if (by_name_.empty()) return {};
  return probe(by_name_, reference.table);
}

Resolution ResolutionIndex::disambiguate(std::span<const ModelInfo> candidates) {
  if (candidates.empty()) return NotFound{};
  if (candidates.size() == 1) return Unique{candidates.front()};
  return Ambiguous{std::vector<ModelInfo>(candidates.begin(), candidates.end())};
}

std::size_t ResolutionIndex::model_count() const {
  std::size_t count = 0;
  for (const auto& [name, models] : by_name_) count += models.size();
  return count;
}

}  // namespace refwright::dbt
