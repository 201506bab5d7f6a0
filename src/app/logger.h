#pragma once
// The process-wide logger: one line per record on standard error, with level, target and message.

#include <optional>
#include <string_view>

namespace refwright::app {

enum class LogStyle { Auto, Always, Never };

// REFWRIGHT_LOG_STYLE: "auto" (colour when standard error is a terminal), "always" or "never".
std::optional<LogStyle> parse_log_style(std::string_view text);

// Installs the logger from REFWRIGHT_LOG and REFWRIGHT_LOG_STYLE, read now. Only the first call of
// the process installs anything; later calls keep the installed logger and its filter.
void install_logger();

}  // namespace refwright::app
