#pragma once
// The dialects the library reads. A dialect is a descriptor of capabilities (see dialect_caps.h),
// never a branch on its identity inside the tokenizer or the parser.

#include <cstdint>
#include <optional>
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

// The dialect a user's name stands for: each dialect's own name and the usual aliases (tsql,
// sqlserver, postgresql, mariadb, general, ...). The name is matched as it is, so a caller that
// accepts other cases lower-cases it first.
std::optional<DialectKind> dialect_from_name(std::string_view lower_name);

}  // namespace sqlkit
