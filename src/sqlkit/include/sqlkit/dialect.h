#pragma once
// The dialects the library reads. A dialect is a descriptor of capabilities (see dialect_caps.h),
// never a branch on its identity inside the tokenizer or the parser.

#include <cstdint>
#include <string_view>

namespace sqlkit {

enum class DialectKind : std::uint8_t {
  Ansi,
  MsSql,
  Postgres,
  MySql,
  BigQuery,
  Snowflake,
  DuckDb,
  Generic,
};

struct Dialect;  // capabilities, defined in dialect_caps.h

// The descriptor of a dialect; lives for the whole process and is immutable.
const Dialect& dialect(DialectKind kind);
std::string_view dialect_name(DialectKind kind);

}  // namespace sqlkit
