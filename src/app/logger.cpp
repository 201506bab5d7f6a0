/*
 * Sets up the process's single named spdlog logger, once. It reads REFWRIGHT_LOG_STYLE for colour
 * and REFWRIGHT_LOG for the filter rules. Unknown values produce a warning on standard error and
 * never stop the program. The stderr sink writes each line with a UTC timestamp, a fixed-width
 * level from LevelFlag, the logger name and the message. Level decisions are handed to the filter
 * given to set_log_filter, so the logger itself lets every level through.
 */
#include "app/logger.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/log_filter.h"
#include "support/log.h"

namespace refwright::app {
namespace {

// The level in capitals, padded to one width so that targets line up.
class LevelFlag final : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& record, const std::tm& /*time*/,
              spdlog::memory_buf_t& out) override {
    static constexpr std::array<std::string_view, 7> kNames = {"TRACE", "DEBUG", "INFO ", "WARN ",
                                                               "ERROR", "ERROR", "OFF  "};
    // The index is the spdlog level value, trace through off; err and critical both print "ERROR".
    // The modulo keeps any out-of-range value inside the table.
    const auto name = kNames[static_cast<std::size_t>(record.level) % kNames.size()];
    out.append(name.data(), name.data() + name.size());
  }
  // LevelFlag holds no state, so a fresh instance serves as a copy.
  std::unique_ptr<spdlog::custom_flag_formatter> clone() const override {
    return std::make_unique<LevelFlag>();
  }
};

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both read as the empty string.
  return value != nullptr ? std::string(value) : std::string();
}

spdlog::color_mode colour_mode(LogStyle style) {
  switch (style) {
    case LogStyle::Always:
      return spdlog::color_mode::always;
    case LogStyle::Never:
      return spdlog::color_mode::never;
    case LogStyle::Auto:
      break;
  }
  // Auto is decided once, at install time, by whether standard error is a terminal.
  return isatty(STDERR_FILENO) != 0 ? spdlog::color_mode::always : spdlog::color_mode::never;
}

void warn(const std::string& text) {
  // Written straight to stderr because these warnings come before the logger exists.
  std::fputs(("warning: " + text + "\n").c_str(), stderr);
}

}  // namespace

std::optional<LogStyle> parse_log_style(std::string_view text) {
  if (text == "auto") return LogStyle::Auto;
  if (text == "always") return LogStyle::Always;
  if (text == "never") return LogStyle::Never;
  return std::nullopt;
}

void install_logger() {
  // A logger of this name already registered makes the call a no-op, so environment changes after
  // the first call have no effect.
  if (spdlog::get(std::string(kLoggerName))) return;

  const std::string style_text = environment("REFWRIGHT_LOG_STYLE");
  auto style =
      style_text.empty() ? std::optional<LogStyle>(LogStyle::Auto) : parse_log_style(style_text);
  if (!style) {
    warn("REFWRIGHT_LOG_STYLE: unknown value '" + style_text + "' ignored (auto, always or never)");
    style = LogStyle::Auto;
  }
  auto rules = LogFilterRules::parse(environment("REFWRIGHT_LOG"));
  for (const auto& directive : rules.malformed()) {
    warn("REFWRIGHT_LOG: malformed directive '" + directive +
         "' ignored (a level, or target=level; levels: trace, debug, info, warn, error, off)");
  }

  auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>(colour_mode(*style));
  auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc);
  // %^ and %$ limit the colour to the level field, and '*' is the LevelFlag placeholder; the
  // timestamp is written in ISO form with a trailing Z.
  formatter->add_flag<LevelFlag>('*').set_pattern("[%Y-%m-%dT%H:%M:%SZ %^%*%$ %n] %v");
  sink->set_formatter(std::move(formatter));
  auto logger = std::make_shared<spdlog::logger>(std::string(kLoggerName), std::move(sink));
  // The filter decides; the logger itself lets every level through to it.
  logger->set_level(spdlog::level::trace);
  spdlog::register_logger(std::move(logger));
  // The rules are moved into the lambda, so the installed filter owns them for the rest of the
  // process.
  set_log_filter(
      [rules = std::move(rules)](spdlog::level::level_enum level, std::string_view target) {
        return rules.allows(level, target);
      });
}

}  // namespace refwright::app
