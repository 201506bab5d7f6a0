#include "keywords.h"

#include <array>

#include "ascii_case.h"

namespace sqlkit {
namespace {

constexpr KeywordInfo kInfos[] = {
    {"", 0, 0},
#define KW(name, reserved, flags) {#name, reserved, flags},
#define KW_SPELLED(name, text, reserved, flags) {text, reserved, flags},
#include "keywords.def"
};

constexpr std::size_t kTableSize = 4096;
constexpr std::size_t kMaxKeywordLength = 32;

constexpr std::uint32_t hash_upper(const char* text, std::size_t length) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < length; ++i) {
    h ^= static_cast<unsigned char>(ascii_upper(text[i]));
    h *= 16777619u;
  }
  return h;
}

constexpr std::array<std::uint16_t, kTableSize> build_table() {
  std::array<std::uint16_t, kTableSize> table{};
  for (std::size_t i = 1; i < std::size(kInfos); ++i) {
    std::size_t slot = hash_upper(kInfos[i].text.data(), kInfos[i].text.size()) & (kTableSize - 1);
    while (table[slot] != 0) slot = (slot + 1) & (kTableSize - 1);
    table[slot] = static_cast<std::uint16_t>(i);
  }
  return table;
}

constexpr auto kTable = build_table();
static_assert(std::size(kInfos) < kTableSize / 2, "keyword table too full");

// The lengths some keyword has, one bit each: a word of another length is no keyword, unhashed.
constexpr std::uint64_t keyword_lengths() {
  std::uint64_t lengths = 0;
  for (std::size_t i = 1; i < std::size(kInfos); ++i)
    lengths |= std::uint64_t{1} << kInfos[i].text.size();
  return lengths;
}

constexpr std::uint64_t kLengths = keyword_lengths();
static_assert(kLengths >> (kMaxKeywordLength + 1) == 0, "a keyword longer than kMaxKeywordLength");

}  // namespace

const KeywordInfo& keyword_info(Kw kw) {
  return kInfos[kw];
}

Kw lookup_keyword(const char* text, std::size_t length) {
  if (length > kMaxKeywordLength || ((kLengths >> length) & 1) == 0) return KW_NONE;
  std::size_t slot = hash_upper(text, length) & (kTableSize - 1);
  while (std::uint16_t id = kTable[slot]) {
    if (equals_ignoring_ascii_case(kInfos[id].text, {text, length})) return static_cast<Kw>(id);
    slot = (slot + 1) & (kTableSize - 1);
  }
  return KW_NONE;
}

}  // namespace sqlkit
