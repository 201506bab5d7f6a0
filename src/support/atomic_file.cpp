#include "support/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/os_error.h"

namespace refwright {

namespace {

constexpr int kCreateAttempts = 64;
// Keeps the temporary name within NAME_MAX whatever the target's name.
constexpr std::size_t kNamePrefixLimit = 64;

// The extended attributes of `path` (ACLs among them) set on the new file `fd`. Security labels
// are the system's to give; a label it refuses is left to the folder's default.
bool copy_extended_attributes(const std::filesystem::path& path, int fd, int& error) {
  const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
  if (size <= 0) return true;  // none, or a file system without them
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t listed = ::listxattr(path.c_str(), names.data(), names.size());
  if (listed < 0) return true;
  names.resize(static_cast<std::size_t>(listed));
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    const ssize_t length = ::getxattr(path.c_str(), name, nullptr, 0);
    if (length < 0) continue;
    value.resize(static_cast<std::size_t>(length));
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got < 0) continue;
    if (::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(got), 0) != 0 &&
        std::string_view(name).rfind("security.", 0) != 0) {
      error = errno;
      return false;
    }
  }
  return true;
}

// Gives the new file what the replaced one had: owner and group, mode, extended attributes. A
// write that cannot keep them is refused, as the file would change hands silently.
bool keep_metadata(const std::filesystem::path& target, const struct stat& existing, int fd,
                   int& error) {
  if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
      ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    error = errno;
    return false;
  }
  if (::fchmod(fd, existing.st_mode & 07777) != 0) {
    error = errno;
    return false;
  }
  return copy_extended_attributes(target, fd, error);
}

// The rename is durable once the folder holding the new entry is synced.
std::optional<std::string> sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return os_error_message(errno);
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0) return os_error_message(error);
  return std::nullopt;
}

bool write_all(int fd, std::string_view contents, int& error) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::string_view contents, bool durable) {
  // The path itself is replaced: a symbolic link there gives way to a regular file, and the file
  // it named stays as it was.
  const std::filesystem::path folder = target.parent_path();
  const std::string name = target.filename().native().substr(0, kNamePrefixLimit);

  struct stat existing {};
  const bool replacing = ::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  if (replacing) {
    // What writing the file in place could not do, replacing it does not do either.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return os_error_message(errno);
    if (existing.st_nlink > 1) {
      return fmt::format(
          "the file has {} hard links, which a replacement would separate; it is left as it was",
          existing.st_nlink);
    }
  }

  // O_EXCL settles collisions, so the name needs to be unlikely, not unpredictable; a random device
  // would cost a system call per file.
  std::mt19937_64 random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 32) ^
      std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kCreateAttempts && fd < 0; ++attempt) {
    temporary = folder / fmt::format(".{}.refwright-{:016x}.tmp", name, random());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) return os_error_message(errno);

  int error = 0;
  bool ok = !replacing || keep_metadata(target, existing, fd, error);
  ok = ok && write_all(fd, contents, error);
  if (ok && durable && ::fsync(fd) != 0) {
    error = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return os_error_message(error);
  }
  if (durable) return sync_folder(folder);
  return std::nullopt;
}

}  // namespace refwright
