/*
 * Decides whether a record with a level and a target is written, and delivers it straight to the
 * sinks of the logger named kLoggerName. An installed filter, held in an atomic shared pointer,
 * replaces the logger's own level check; without one, should_log decides. log_record builds the
 * spdlog message itself with the target as the logger name, so each sink's pattern shows the
 * target. It flushes every sink once the level reaches the logger's flush level.
 */
#include "support/log.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <string>

namespace refwright {

namespace {

// Part of the logger's process-wide state: written before workers start, then only read.
std::atomic<std::shared_ptr<const LogFilter>>& installed_filter() {
  static std::atomic<std::shared_ptr<const LogFilter>> filter;
  return filter;
}

}  // namespace

void set_log_filter(LogFilter filter) {
  // An empty function stores null, so a later call can remove the filter and hand the decision
  // back to the logger's level.
  installed_filter().store(filter ? std::make_shared<const LogFilter>(std::move(filter)) : nullptr);
}

bool log_enabled(spdlog::level::level_enum level, std::string_view target) {
  // The loaded copy keeps this filter alive for the whole call even if set_log_filter replaces it
  // meanwhile.
  const std::shared_ptr<const LogFilter> filter = installed_filter().load();
  if (filter) return (*filter)(level, target);
  const std::shared_ptr<spdlog::logger> logger = spdlog::get(std::string(kLoggerName));
  return logger && logger->should_log(level);
}

void log_record(spdlog::level::level_enum level, std::string_view target,
                std::string_view message) {
  const std::shared_ptr<const LogFilter> filter = installed_filter().load();
  if (filter && !(*filter)(level, target)) return;
  const std::shared_ptr<spdlog::logger> logger = spdlog::get(std::string(kLoggerName));
  if (!logger) return;
  // A filter that let the record through overrides the logger's level, matching log_enabled.
  if (!filter && !logger->should_log(level)) return;

  const spdlog::details::log_msg record(spdlog::source_loc{},
                                        spdlog::string_view_t(target.data(), target.size()), level,
                                        spdlog::string_view_t(message.data(), message.size()));
  // A sink that cannot write (a closed standard error stream) must not end the run.
  try {
    for (const auto& sink : logger->sinks()) {
      if (sink->should_log(level)) sink->log(record);
    }
    if (level >= logger->flush_level()) {
      for (const auto& sink : logger->sinks()) sink->flush();
    }
  } catch (...) {
  }
}

}  // namespace refwright
