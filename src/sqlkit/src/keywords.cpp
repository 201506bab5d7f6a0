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

// A byte with the letter-case bit set: A and a hash alike; other bytes only need to hash the same
// on both sides.
constexpr std::uint32_t folded(char c) {
  return static_cast<unsigned char>(c) | 0x20u;
}

// A hash of the length and the first two and last two bytes (length >= 1), so that a word costs
// the same whatever its length; the table is sparse enough that the few collisions stay cheap.
constexpr std::uint32_t hash_word(const char* text, std::size_t length) {
  const std::size_t second = length > 1 ? 1 : 0;
  std::uint32_t h = static_cast<std::uint32_t>(length) * 0x9E3779B1u;
  h ^= folded(text[0]) * 0x85EBCA77u;
  h ^= folded(text[second]) * 0xC2B2AE3Du;
  h ^= folded(text[length - 1]) * 0x27D4EB2Fu;
  h ^= folded(text[length - 1 - second]) * 0x165667B1u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  return h ^ (h >> 12);
}

constexpr std::array<std::uint16_t, kTableSize> build_table() {
  std::array<std::uint16_t, kTableSize> table{};
  for (std::size_t i = 1; i < std::size(kInfos); ++i) {
    std::size_t slot = hash_word(kInfos[i].text.data(), kInfos[i].text.size()) & (kTableSize - 1);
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
  std::size_t slot = hash_word(text, length) & (kTableSize - 1);
  while (std::uint16_t id = kTable[slot]) {
    if (equals_ignoring_ascii_case(kInfos[id].text, {text, length})) return static_cast<Kw>(id);
    slot = (slot + 1) & (kTableSize - 1);
  }
  return KW_NONE;
}

}  // namespace sqlkit
