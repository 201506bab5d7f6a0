#include "pipeline/runner/file_paths.h"

#include <algorithm>
#include <vector>

#include "support/text.h"

namespace refwright::pipeline::runner {
namespace {

namespace fs = std::filesystem;

// Components that name something: "a//b/./c/" and "a/b/c" compare equal.
std::vector<fs::path> significant_components(const fs::path& path) {
  std::vector<fs::path> components;
  for (const fs::path& component : path) {
    if (component.empty() || component == ".") continue;
    components.push_back(component);
  }
  return components;
}

}  // namespace

std::string script_name(const fs::path& file, const fs::path& project_dir) {
  const std::vector<fs::path> file_parts = significant_components(file);
  const std::vector<fs::path> project_parts = significant_components(project_dir);
  fs::path name = file;
  const bool under_project =
      project_parts.size() <= file_parts.size() &&
      (file.is_absolute() == project_dir.is_absolute()) &&
      std::equal(project_parts.begin(), project_parts.end(), file_parts.begin());
  if (under_project) {
    name.clear();
    for (auto it = file_parts.begin() + static_cast<std::ptrdiff_t>(project_parts.size());
         it != file_parts.end(); ++it) {
      name /= *it;
    }
  }
  std::string text = display_path(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

fs::path output_path(const fs::path& file, config::OutputMode mode) {
  if (mode == config::OutputMode::Overwrite) return file;
  const std::string file_name = file.filename().native();
  const std::size_t dot = file_name.rfind('.');
  const bool has_extension = dot != std::string::npos && dot != 0;
  fs::path result = file;
  if (has_extension && !is_valid_utf8(std::string_view(file_name).substr(dot + 1))) {
    result.replace_extension("migrated");
  } else {
    result.replace_filename(file_name + ".migrated");
  }
  return result;
}

}  // namespace refwright::pipeline::runner
