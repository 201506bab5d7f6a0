/*
 * Finds SQL files with POSIX directory calls. walk_sql_files keeps an explicit stack of Level
 * records, each holding one folder's listed entries and how far through them it is. list_folder
 * reads a whole folder at once, so only the folder being listed is open. collect_sql_files and
 * model discovery both rest on this walk.
 */
#include "dbt/walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace refwright::dbt {

namespace {

struct Listed {
  std::string name;
  bool is_directory;
  bool is_regular;
};

// Reads one folder's entries in listing order and closes it before any descent, so deep trees
// hold at most one descriptor open.
std::vector<Listed> list_folder(const std::filesystem::path& folder, bool follow_link) {
  std::vector<Listed> entries;
  int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  // A folder reached by descent that is a link when opened fails to open and contributes nothing.
  if (!follow_link) flags |= O_NOFOLLOW;
  const int fd = ::open(folder.c_str(), flags);
  if (fd < 0) return entries;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return entries;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    // When d_type is not filled in, fstatat without following links decides instead. Anything that
    // is neither a folder nor a regular file, links included, becomes DT_LNK and is skipped. An
    // entry that cannot be stat'ed is dropped.
    if (type == DT_UNKNOWN) {
      struct stat info {};
      if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_LNK;
    }
    entries.push_back(Listed{std::string(name), type == DT_DIR, type == DT_REG});
  }
  ::closedir(dir);
  return entries;
}

struct Level {
  std::filesystem::path folder;
  std::filesystem::path relative;
  std::vector<Listed> entries;
  std::size_t next = 0;
};

}  // namespace

bool has_sql_extension(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  // orders.sql passes; .sql (dot first), orders, orders.SQL and orders.sql.bak do not.
  if (dot == std::string_view::npos || dot == 0) return false;
  return file_name.substr(dot + 1) == "sql";
}

std::vector<WalkedFile> walk_sql_files(const std::filesystem::path& root) {
  std::vector<WalkedFile> files;
  struct stat info {};
  // stat follows a root link; a missing root gives an empty list.
  if (::stat(root.c_str(), &info) != 0) return files;
  if (S_ISREG(info.st_mode)) {
    // A root that is itself a .sql file is the single result, with an empty relative path.
    if (has_sql_extension(root.filename().native())) files.push_back(WalkedFile{root, {}});
    return files;
  }
  if (!S_ISDIR(info.st_mode)) return files;

  std::vector<Level> stack;
  stack.push_back(Level{root, {}, list_folder(root, true)});
  while (!stack.empty()) {
    // level and entry refer into the stack, so path and relative are built before push_back can
    // move its storage.
    Level& level = stack.back();
    if (level.next == level.entries.size()) {
      stack.pop_back();
      continue;
    }
    const Listed& entry = level.entries[level.next++];
    std::filesystem::path path = level.folder / entry.name;
    std::filesystem::path relative = level.relative / entry.name;
    if (entry.is_directory) {
      std::vector<Listed> contents = list_folder(path, false);
      // Pushing the child before the parent's remaining entries gives depth-first order: a/x.sql
      // comes before b.sql when a is listed first.
      stack.push_back(Level{std::move(path), std::move(relative), std::move(contents)});
    } else if (entry.is_regular && has_sql_extension(entry.name)) {
      files.push_back(WalkedFile{std::move(path), std::move(relative)});
    }
  }
  return files;
}

std::vector<std::filesystem::path> collect_sql_files(const std::filesystem::path& sql_path) {
  struct stat info {};
  // A regular file is returned whatever its extension; anything else goes through the walk.
  if (::stat(sql_path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return {sql_path};
  std::vector<std::filesystem::path> files;
  for (WalkedFile& file : walk_sql_files(sql_path)) files.push_back(std::move(file.path));
  return files;
}

}  // namespace refwright::dbt
