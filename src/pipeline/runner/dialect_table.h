#pragma once
// The dialect names a user may give, matched after Unicode lower-casing and without trimming.

#include <optional>
#include <string_view>

#include "sqlkit/dialect.h"

namespace refwright::pipeline::runner {

// `lower_name` must already be lower-cased.
std::optional<sqlkit::DialectKind> dialect_for_name(std::string_view lower_name);

}  // namespace refwright::pipeline::runner
