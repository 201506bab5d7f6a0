#include "support/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "support/os_error.h"
#include "support/text.h"

namespace refwright {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Expected<std::string> read_file_bytes(const std::filesystem::path& path, std::size_t limit) {
  int fd = -1;
  do {  // O_NONBLOCK: opening a FIFO must not wait for a writer
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Failure{os_error_message(errno)};
  const FileDescriptor file(fd);

  std::string text;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return Failure{os_error_message(errno)};
  // A FIFO or a device (/dev/zero, /dev/urandom) would block or never end.
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return Failure{"not a regular file"};
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > limit)
    return Failure{os_error_message(EFBIG)};
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    // One extra byte lets the loop see the end of file without growing the buffer.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
  } else {
    text.resize(std::size_t{64} * 1024);
  }
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(text.size() * 2);
    const ssize_t got = ::read(file.get(), text.data() + used, text.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failure{os_error_message(errno)};
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
    if (used > limit) return Failure{os_error_message(EFBIG)};  // grew while being read
  }
  text.resize(used);
  return text;
}

Expected<std::string> read_utf8_file(const std::filesystem::path& path, std::size_t limit) {
  auto text = read_file_bytes(path, limit);
  if (text && !is_valid_utf8(*text)) return Failure{"stream did not contain valid UTF-8"};
  return text;
}

}  // namespace refwright
