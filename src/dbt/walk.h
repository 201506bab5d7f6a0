#pragma once
// The directory walk shared by model discovery and SQL file collection.

#include <filesystem>
#include <vector>

namespace refwright::dbt {

struct WalkedFile {
  std::filesystem::path path;      // the root joined with the relative folders and the file name
  std::filesystem::path relative;  // the same below the root (empty when the root is the file)
};

// Regular files (never symbolic links) whose extension is exactly "sql", depth-first with each
// folder's entries in the order the file system lists them. The root is followed when it is a
// link, links below it are not; whatever cannot be read is skipped.
std::vector<WalkedFile> walk_sql_files(const std::filesystem::path& root);

// One file as given (whatever its extension), or the *.sql files of a tree in walking order;
// never fails.
std::vector<std::filesystem::path> collect_sql_files(const std::filesystem::path& sql_path);

// The part after the last dot is exactly "sql"; a name whose only dot comes first has none.
bool has_sql_extension(std::string_view file_name);

}  // namespace refwright::dbt
