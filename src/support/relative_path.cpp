#include "support/relative_path.h"

#include <algorithm>
#include <vector>

#include "support/text.h"

namespace refwright {

namespace {

std::vector<std::filesystem::path> parts_of(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> parts;
  for (const auto& part : path) {
    if (part.empty()) continue;
    if (part == "." && !parts.empty()) continue;
    parts.push_back(part);
  }
  return parts;
}

std::string with_forward_slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

std::string relative_slash_path(const std::filesystem::path& path,
                                const std::filesystem::path& base) {
  const auto path_parts = parts_of(path);
  const auto base_parts = parts_of(base);
  if (base_parts.size() > path_parts.size() ||
      !std::equal(base_parts.begin(), base_parts.end(), path_parts.begin())) {
    return with_forward_slashes(display_path(path));
  }
  std::string relative;
  for (auto part = path_parts.begin() + static_cast<std::ptrdiff_t>(base_parts.size());
       part != path_parts.end(); ++part) {
    if (!relative.empty()) relative += '/';
    relative += part->native();
  }
  return with_forward_slashes(lossy_utf8(relative));
}

}  // namespace refwright
