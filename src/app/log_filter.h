#pragma once
// The filter of log records read from REFWRIGHT_LOG: comma-separated directives, each a level
// ("info") or target=level ("refwright::sql=debug"). A directive's target covers itself and every
// target below it by "::" segments; the most specific directive that covers a record decides, and
// a record that no directive covers passes only at error level.

#include <spdlog/common.h>

#include <string>
#include <string_view>
#include <vector>

namespace refwright::app {

struct LogDirective {
  std::string target;  // empty: every target
  spdlog::level::level_enum level;
};

class LogFilterRules {
 public:
  // Directives that are neither form are skipped and kept in `malformed` for one warning each.
  static LogFilterRules parse(std::string_view text);

  bool allows(spdlog::level::level_enum level, std::string_view target) const;
  const std::vector<std::string>& malformed() const { return malformed_; }

 private:
  std::vector<LogDirective> directives_;
  std::vector<std::string> malformed_;
};

}  // namespace refwright::app
