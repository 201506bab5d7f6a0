/*
 * Splits the path and the base into parts. When both are absolute or both relative and the base's
 * parts lead the path's, it joins the remaining parts with "/". Otherwise it shows the whole path.
 * Either way the text passes through lossy UTF-8 and backslashes become slashes.
 */
#include "support/relative_path.h"

#include <algorithm>
#include <vector>

#include "support/text.h"

namespace refwright {

namespace {

std::vector<std::filesystem::path> parts_of(const std::filesystem::path& path,
                                            LeadingDot leading_dot) {
  std::vector<std::filesystem::path> parts;
  for (const auto& part : path) {
    if (part.empty()) continue;
    // A "." survives only as the first part under Counts, so "./models/a.sql" keeps it while
    // "a/./b" becomes "a", "b". Empty parts from a trailing "/" are dropped.
    if (part == "." && (leading_dot == LeadingDot::Ignored || !parts.empty())) continue;
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

std::string relative_slash_path(const std::filesystem::path& path,
                                const std::filesystem::path& base, LeadingDot leading_dot) {
  const auto path_parts = parts_of(path, leading_dot);
  const auto base_parts = parts_of(base, leading_dot);
  // An empty base is a leading part of every path, but an absolute one is not below it.
  const bool below = path.is_absolute() == base.is_absolute() &&
                     base_parts.size() <= path_parts.size() &&
                     std::equal(base_parts.begin(), base_parts.end(), path_parts.begin());
  std::string text;
  // A path equal to the base leaves no parts, so the result is an empty string.
  if (below) {
    std::string relative;
    for (auto part = path_parts.begin() + static_cast<std::ptrdiff_t>(base_parts.size());
         part != path_parts.end(); ++part) {
      if (!relative.empty()) relative += '/';
      relative += part->native();
    }
    text = lossy_utf8(relative);
  } else {
    text = display_path(path);
  }
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace refwright
