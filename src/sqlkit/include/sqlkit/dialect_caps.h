#pragma once
// The capabilities of a dialect: one field per row of dialect_caps.def. Code asks `dialect.has_x`,
// never which dialect it reads; each dialect fills the struct in one function (dialect.cpp).

#include <cstdint>
#include <span>
#include <string_view>

#include "sqlkit/dialect.h"

namespace sqlkit {

struct Dialect {
  std::string_view name;
  // Bit of this dialect in the reserved-word masks of keywords.def.
  std::uint8_t reserved_bit = 0;

#define SQLKIT_CAP(group, name, default_value, example, note) bool name = default_value;
#include "sqlkit/dialect_caps.def"
};

// One capability as data, for the generated table of docs/dialects.md and for tests that flip a
// capability on a copy of a descriptor.
struct Capability {
  std::string_view group;
  std::string_view name;
  std::string_view example;  // one line of SQL that reads differently with the capability off
  std::string_view note;
  bool Dialect::*field;
};

std::span<const Capability> capabilities();

}  // namespace sqlkit
