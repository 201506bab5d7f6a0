/*
 * Indexes models under three lower-case keys and answers lookups from the most qualified key
 * downward. insert files each model under its bare name, and also under schema.name and
 * database.schema.name when the model has those settings. lookup builds the same keys from a
 * reference and returns the first non-empty list, and disambiguate turns that list into a
 * Resolution. All three maps share one hash seeded per index.
 */
#include "dbt/index.h"

#include <fmt/format.h>

#include <cstring>
#include <random>

#include "support/text.h"

namespace refwright::dbt {

namespace {

// An absent key gives an empty span; otherwise the span views the vector stored in the map, not a
// copy of it.
template <class Map>
std::span<const ModelInfo> probe(const Map& map, const std::string& key) {
  const auto found = map.find(key);
  if (found == map.end()) return {};
  return found->second;
}

// Spreads every input bit over the whole word with alternating xor-shifts and multiplications, so
// keys that differ in one byte land in unrelated buckets.
std::uint64_t mix(std::uint64_t value) {
  value ^= value >> 33;
  value *= 0xFF51AFD7ED558CCDULL;
  value ^= value >> 33;
  value *= 0xC4CEB9FE1A85EC53ULL;
  return value ^ (value >> 33);
}

}  // namespace

std::uint64_t ResolutionIndex::draw_seed() {
  std::random_device source;
  // Two draws fill the 64-bit seed, the first shifted into the upper 32 bits.
  return (static_cast<std::uint64_t>(source()) << 32) ^ source();
}

std::size_t ResolutionIndex::SeededHash::operator()(const std::string& key) const noexcept {
  // The length is mixed in first because the tail is zero-padded: "ab" and "ab" followed by a zero
  // byte share every chunk, and only their sizes tell them apart.
  std::uint64_t hash = mix(seed ^ key.size());
  std::size_t at = 0;
  // Whole 8-byte chunks come first: an 11-byte key takes one chunk here and leaves 3 bytes for the
  // tail, and an empty key takes none.
  for (; at + 8 <= key.size(); at += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, key.data() + at, 8);
    hash = mix(hash ^ chunk);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, key.data() + at, key.size() - at);
  return static_cast<std::size_t>(mix(hash ^ tail));
}

void ResolutionIndex::insert(const ModelInfo& model) {
  const std::string name = unicode_lower(model.name);
  if (model.database && model.schema) {
    by_database_schema_name_[fmt::format("{}.{}.{}", *model.database, *model.schema, name)]
        .push_back(model);
  }
  if (model.schema) {
    by_schema_name_[fmt::format("{}.{}", *model.schema, name)].push_back(model);
  }
  // Every model lands here whatever its settings, which is why model_count counts only this map.
  by_name_[name].push_back(model);
}

std::span<const ModelInfo> ResolutionIndex::lookup(const sql::NormalizedRef& reference) const {
  // A qualified key that finds nothing falls through: a reference core.orders with no model in
  // schema core still gets every model named orders.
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
