/*
 * Finds a bracket's partner in the pair table and records where open groups had to end.
 */
#include "brackets.h"

#include <algorithm>

namespace sqlkit {

// Pairs are stored in opener order, so a binary search finds the opener. Saving its slot lets the
// fast path of closer_of continue from there.
std::uint32_t BracketPairs::search(std::uint32_t index) const {
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), index,
                                   [](const Pair& p, std::uint32_t i) { return p.opener < i; });
  if (it == pairs.end() || it->opener != index) return kNoPartner;
  last_ = static_cast<std::size_t>(it - pairs.begin());
  return it->closer;
}

// The innermost group left open is the fault.
void BracketPairer::end_groups(std::uint32_t index) {
  if (!open_.empty() && !out_.fault.found()) out_.fault = {index, open_.back().closer};
  open_.clear();
}

}  // namespace sqlkit
