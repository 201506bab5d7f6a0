#pragma once
// How the system names a file below a base folder: model paths and script names.

#include <filesystem>
#include <string>

namespace refwright {

// `path` relative to `base` when `base` is a leading part of it (compared part by part, "." parts
// after the first one ignored), otherwise the whole path; as lossy UTF-8 with every "\" made "/".
std::string relative_slash_path(const std::filesystem::path& path,
                                const std::filesystem::path& base);

}  // namespace refwright
