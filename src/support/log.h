#pragma once
// Log records with a target (the module path, e.g. "refwright::sql::rewriter").
//
// A record goes to the process-wide logger named "refwright" when it is installed, and only when
// the filter set by the application lets its level and target through (without a filter, the
// logger's own level decides). The record reaches each sink of that logger with the target in
// place of the logger name, so a pattern's %n shows the target.

#include <spdlog/common.h>

#include <functional>
#include <string_view>

namespace refwright {

inline constexpr std::string_view kLoggerName = "refwright";

using LogFilter = std::function<bool(spdlog::level::level_enum level, std::string_view target)>;

// Set once by the application before any worker starts; may be replaced by a later run.
void set_log_filter(LogFilter filter);

// Whether a record of this level and target would be written: callers on hot paths ask before
// they format the message.
bool log_enabled(spdlog::level::level_enum level, std::string_view target);

void log_record(spdlog::level::level_enum level, std::string_view target, std::string_view message);

}  // namespace refwright
