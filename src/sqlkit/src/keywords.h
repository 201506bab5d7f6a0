#pragma once
// Keyword ids and their lookup, expanded from keywords.def. Lookup never allocates: a compile-time
// open-addressing table keyed by a case-insensitive hash, then one case-insensitive compare.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sqlkit/dialect_caps.h"

namespace sqlkit {

// Masks of the dialects where a keyword is reserved (bits as Dialect::reserved_bit).
inline constexpr std::uint8_t R_ANSI = 1u << 0;
inline constexpr std::uint8_t R_MSSQL = 1u << 1;
inline constexpr std::uint8_t R_POSTGRES = 1u << 2;
inline constexpr std::uint8_t R_MYSQL = 1u << 3;
inline constexpr std::uint8_t R_BIGQUERY = 1u << 4;
inline constexpr std::uint8_t R_SNOWFLAKE = 1u << 5;
inline constexpr std::uint8_t R_DUCKDB = 1u << 6;
inline constexpr std::uint8_t R_GENERIC = 1u << 7;
inline constexpr std::uint8_t R_ALL = 0xFF;

inline constexpr std::uint8_t KF_FUNC = 1u << 0;
inline constexpr std::uint8_t KF_VALUE = 1u << 1;
inline constexpr std::uint8_t KF_NOALIAS = 1u << 2;
inline constexpr std::uint8_t KF_NOALIAS_PAREN = 1u << 3;
inline constexpr std::uint8_t KF_TABLE_HINT = 1u << 4;     // FROM t (NOLOCK)
inline constexpr std::uint8_t KF_INTERVAL_UNIT = 1u << 5;  // INTERVAL '1' DAY
inline constexpr std::uint8_t KF_TYPE_WORD = 1u << 6;      // DOUBLE PRECISION, INT UNSIGNED
inline constexpr std::uint8_t KF_OPERATOR_FUNC = 1u << 7;  // is(a, b) where the dialect allows

enum Kw : std::uint16_t {
  KW_NONE = 0,
#define KW(name, reserved, flags) KW_##name,
#include "keywords.def"
  KW_COUNT_
};

struct KeywordInfo {
  std::string_view text;  // upper case
  std::uint8_t reserved;
  std::uint8_t flags;
};

const KeywordInfo& keyword_info(Kw kw);

// The keyword spelled by `text` (any letter case), KW_NONE when it is no keyword.
Kw lookup_keyword(const char* text, std::size_t length);

inline bool is_reserved(Kw kw, const Dialect& d) {
  return kw != KW_NONE && (keyword_info(kw).reserved & (1u << d.reserved_bit)) != 0;
}

}  // namespace sqlkit
