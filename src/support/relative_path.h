#pragma once
// How the system names a file below a base folder: model paths and script names.

#include <filesystem>
#include <string>

namespace refwright {

// Whether a "." that starts a path is a part of its own when the path is compared with the base.
enum class LeadingDot {
  // Model paths: the walked file is the project folder joined with a model path, so it starts
  // with the folder's own text, and a model path "./models" under the empty folder stays
  // "./models/a.sql".
  Counts,
  // Script names: the SQL path and the project folder are typed apart, and "./proj/a.sql" is
  // below "proj" as much as "proj/a.sql" is.
  Ignored,
};

// `path` relative to `base` when `base` is a leading part of it (compared part by part, empty and
// "." parts ignored but for a leading "." that counts, absolute never below relative), otherwise
// the whole path; as lossy UTF-8 with every "\" made "/".
std::string relative_slash_path(const std::filesystem::path& path,
                                const std::filesystem::path& base, LeadingDot leading_dot);

}  // namespace refwright
