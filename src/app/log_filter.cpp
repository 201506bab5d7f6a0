/*
 * Turns the REFWRIGHT_LOG text into an ordered list of directives, then answers for each record's
 * level and target whether it passes. parse splits the text on commas and trims each piece of
 * blanks. Each piece is kept as a bare level (empty target), a target=level pair, or a malformed
 * string. allows picks the longest directive target that covers the record, taking the later
 * directive on ties, and compares the record's level against it. Level names match without regard
 * to ASCII case, and targets match only by whole "::" segments.
 */
#include "app/log_filter.h"

#include <array>
#include <optional>
#include <utility>

namespace refwright::app {
namespace {

// Only spaces and tabs count as blanks; an all-blank piece becomes empty, and parse then skips it.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<spdlog::level::level_enum> parse_level(std::string_view text) {
  using spdlog::level::level_enum;
  static constexpr std::array<std::pair<std::string_view, level_enum>, 6> kLevels = {{
      {"trace", level_enum::trace},
      {"debug", level_enum::debug},
      {"info", level_enum::info},
      {"warn", level_enum::warn},
      {"error", level_enum::err},
      {"off", level_enum::off},
  }};
  // Compares ASCII letters case-insensitively, so "WARN" and "Warn" both give warn, while
  // "warning" fails on length alone.
  for (const auto& [name, level] : kLevels) {
    if (text.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      const char c =
          text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
      same = c == name[i];
    }
    if (same) return level;
  }
  return std::nullopt;
}

// A target is a non-empty run of "::"-separated segments, none empty, without blanks.
bool is_target(std::string_view text) {
  // Examples: "refwright::sql" passes; "a::" ends in an empty segment and ":::" leaves a segment
  // holding ':', so both fail.
  if (text.empty() || text.find_first_of(" \t=") != std::string_view::npos) return false;
  std::size_t at = 0;
  while (true) {
    const auto separator = text.find("::", at);
    const auto segment = text.substr(
        at, separator == std::string_view::npos ? std::string_view::npos : separator - at);
    if (segment.empty() || segment.find(':') != std::string_view::npos) return false;
    if (separator == std::string_view::npos) return true;
    at = separator + 2;
  }
}

// An empty directive target covers everything. "refwright::sql" covers "refwright::sql" and
// "refwright::sql::parse" but not "refwright::sqlite", whose rest "ite" does not start with "::".
bool covers(std::string_view directive_target, std::string_view target) {
  if (directive_target.empty()) return true;
  if (!target.starts_with(directive_target)) return false;
  const auto rest = target.substr(directive_target.size());
  return rest.empty() || rest.starts_with("::");
}

}  // namespace

LogFilterRules LogFilterRules::parse(std::string_view text) {
  LogFilterRules rules;
  std::size_t at = 0;
  // The loop uses <= so the piece after a trailing comma, or the whole of an empty text, is
  // visited and then skipped as empty. After the last piece, at = size + 1 ends the loop.
  while (at <= text.size()) {
    const auto comma = text.find(',', at);
    const auto end = comma == std::string_view::npos ? text.size() : comma;
    const auto directive = trim(text.substr(at, end - at));
    at = end + 1;
    if (directive.empty()) continue;

    const auto equals = directive.find('=');
    if (equals == std::string_view::npos) {
      if (auto level = parse_level(directive)) {
        rules.directives_.push_back({std::string(), *level});
      } else {
        rules.malformed_.emplace_back(directive);
      }
      continue;
    }
    const auto target = trim(directive.substr(0, equals));
    const auto level = parse_level(trim(directive.substr(equals + 1)));
    if (level && is_target(target)) {
      rules.directives_.push_back({std::string(target), *level});
    } else {
      rules.malformed_.emplace_back(directive);
    }
  }
  return rules;
}

bool LogFilterRules::allows(spdlog::level::level_enum level, std::string_view target) const {
  const LogDirective* decisive = nullptr;
  for (const auto& directive : directives_) {
    // Later directives of the same specificity override earlier ones.
    if (covers(directive.target, target) &&
        (decisive == nullptr || directive.target.size() >= decisive->target.size())) {
      decisive = &directive;
    }
  }
  // With no covering directive the threshold is err, so an unset REFWRIGHT_LOG shows only error
  // and critical records. A deciding "off" refuses every level.
  const auto threshold = decisive != nullptr ? decisive->level : spdlog::level::err;
  return threshold != spdlog::level::off && level >= threshold;
}

}  // namespace refwright::app
