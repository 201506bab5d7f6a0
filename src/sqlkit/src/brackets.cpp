#include "brackets.h"

#include <algorithm>

namespace sqlkit {

std::uint32_t BracketPairs::closer_of(std::uint32_t index) const {
  const auto it = std::lower_bound(openers.begin(), openers.end(), index);
  if (it == openers.end() || *it != index) return kNoPartner;
  return closers[static_cast<std::size_t>(it - openers.begin())];
}

void BracketPairer::close(std::uint32_t index, TokenKind closer) {
  if (open_.empty()) return;  // a stray closer
  if (open_.back().closer != closer) return end_groups(index);
  out_.closers[open_.back().slot] = index;
  open_.pop_back();
}

// The innermost group left open is the fault.
void BracketPairer::end_groups(std::uint32_t index) {
  if (!open_.empty() && !out_.fault.found()) out_.fault = {index, open_.back().closer};
  open_.clear();
}

}  // namespace sqlkit
