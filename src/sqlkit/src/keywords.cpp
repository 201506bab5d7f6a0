#include "keywords.h"

#include <array>
#include <bit>
#include <cstring>

namespace sqlkit {
namespace {

constexpr KeywordInfo kInfos[] = {
    {"", 0, 0},
#define KW(name, reserved, flags) {#name, reserved, flags},
#define KW_SPELLED(name, text, reserved, flags) {text, reserved, flags},
#include "keywords.def"
};

// Words are compared eight bytes at a time with bit 0x20 cleared in every byte. Keywords are
// upper-case ASCII, so a masked byte equals a keyword's letter exactly when it is that letter in
// either case; digits and '_' of a keyword can only meet a control byte or DEL that way, and no
// identifier holds those.
constexpr std::size_t kChunks = 4;
constexpr std::size_t kMaxKeywordLength = kChunks * 8;
constexpr std::uint64_t kCaseMask = 0xDFDF'DFDF'DFDF'DFDFull;

struct Packed {
  std::array<std::uint64_t, kChunks> chunks{};
  std::size_t length = 0;
};

constexpr std::uint64_t chunk_bytewise(const char* text, std::size_t n) {
  std::uint64_t x = 0;
  for (std::size_t i = 0; i < n; ++i)
    x |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return x & kCaseMask;
}

constexpr Packed pack(const char* text, std::size_t length) {
  Packed p;
  p.length = length;
  for (std::size_t c = 0; c * 8 < length; ++c)
    p.chunks[c] = chunk_bytewise(text + c * 8, std::min<std::size_t>(8, length - c * 8));
  return p;
}

constexpr std::uint64_t mix(const Packed& p) {
  std::uint64_t h = p.length * 0x9E37'79B9'7F4A'7C15ull;
  for (std::size_t c = 0; c * 8 < p.length; ++c) {
    h = (h ^ p.chunks[c]) * 0xBF58'476D'1CE4'E5B9ull;
    h ^= h >> 31;
  }
  return h;
}

constexpr std::size_t kKeywordCount = std::size(kInfos);
constexpr std::size_t kTableSize = std::bit_ceil(kKeywordCount * 3);

// A slot holds the keyword id in its low 16 bits and a tag of the hash above them, so most
// misses are told apart without touching the keyword's text.
constexpr std::uint32_t slot_tag(std::uint64_t h) {
  return static_cast<std::uint32_t>(h >> 48) << 16;
}

struct Tables {
  std::array<Packed, kKeywordCount> packed{};
  std::array<std::uint32_t, kTableSize> slots{};
};

constexpr Tables build_tables() {
  Tables t;
  for (std::size_t i = 1; i < kKeywordCount; ++i) {
    t.packed[i] = pack(kInfos[i].text.data(), kInfos[i].text.size());
    const std::uint64_t h = mix(t.packed[i]);
    std::size_t slot = h & (kTableSize - 1);
    while (t.slots[slot] != 0) slot = (slot + 1) & (kTableSize - 1);
    t.slots[slot] = slot_tag(h) | static_cast<std::uint32_t>(i);
  }
  return t;
}

constexpr Tables kTables = build_tables();
static_assert(kKeywordCount < 0xFFFF, "keyword ids are 16 bits");

// The lengths some keyword has, one bit each: a word of another length is no keyword, unhashed.
constexpr std::uint64_t keyword_lengths() {
  std::uint64_t lengths = 0;
  for (std::size_t i = 1; i < kKeywordCount; ++i)
    lengths |= std::uint64_t{1} << kInfos[i].text.size();
  return lengths;
}

constexpr std::uint64_t kLengths = keyword_lengths();
static_assert(kLengths >> (kMaxKeywordLength + 1) == 0, "a keyword longer than kMaxKeywordLength");

}  // namespace

const KeywordInfo& keyword_info(Kw kw) {
  return kInfos[kw];
}

Kw lookup_keyword(const char* text, std::size_t length, std::size_t readable) {
  if (length > kMaxKeywordLength || ((kLengths >> length) & 1) == 0) return KW_NONE;
  Packed word;
  word.length = length;
  for (std::size_t c = 0; c * 8 < length; ++c) {
    const std::size_t n = std::min<std::size_t>(8, length - c * 8);
    if constexpr (std::endian::native == std::endian::little) {
      if (c * 8 + 8 <= readable) {  // one load, the bytes past the word cleared
        std::uint64_t x;
        std::memcpy(&x, text + c * 8, 8);
        if (n < 8) x &= ~std::uint64_t{0} >> (64 - 8 * n);
        word.chunks[c] = x & kCaseMask;
        continue;
      }
    }
    word.chunks[c] = chunk_bytewise(text + c * 8, n);
  }
  const std::uint64_t h = mix(word);
  const std::uint32_t tag = slot_tag(h);
  for (std::size_t slot = h & (kTableSize - 1);; slot = (slot + 1) & (kTableSize - 1)) {
    const std::uint32_t entry = kTables.slots[slot];
    if (entry == 0) return KW_NONE;
    if ((entry & 0xFFFF'0000u) != tag) continue;
    const Packed& k = kTables.packed[entry & 0xFFFFu];
    if (k.length != length) continue;
    bool same = true;
    for (std::size_t c = 0; c * 8 < length; ++c) same = same && k.chunks[c] == word.chunks[c];
    if (same) return static_cast<Kw>(entry & 0xFFFFu);
  }
}

}  // namespace sqlkit
