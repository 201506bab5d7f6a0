#include "support/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "support/os_error.h"

namespace refwright {

namespace {

constexpr int kCreateAttempts = 64;
// Keeps the temporary name within NAME_MAX whatever the target's name.
constexpr std::size_t kNamePrefixLimit = 64;

std::filesystem::path resolve_links(const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
  auto resolved = std::filesystem::canonical(target, error);
  return error ? target : resolved;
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
                                                 std::string_view contents) {
  const std::filesystem::path destination = resolve_links(target);
  const std::filesystem::path folder = destination.parent_path();
  const std::string name = destination.filename().native().substr(0, kNamePrefixLimit);

  // O_EXCL settles collisions, so the name needs to be unlikely, not unpredictable; a random device
  // would cost a system call per file.
  std::mt19937_64 random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 32) ^
      std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kCreateAttempts && fd < 0; ++attempt) {
    temporary = folder / fmt::format(".{}.{:016x}.tmp", name, random());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) return os_error_message(errno);

  int error = 0;
  bool ok = true;
  struct stat existing {};
  if (::stat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    if (::fchmod(fd, existing.st_mode & 07777) != 0) {
      error = errno;
      ok = false;
    }
  }
  ok = ok && write_all(fd, contents, error);
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), destination.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return os_error_message(error);
  }
  return std::nullopt;
}

}  // namespace refwright
