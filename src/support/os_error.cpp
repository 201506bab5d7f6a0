#include "support/os_error.h"

#include <fmt/format.h>
#include <string.h>

namespace refwright {

namespace {

// strerror_r comes in a GNU flavour (returns the text) and a POSIX one (fills the buffer).
[[maybe_unused]] const char* strerror_text(char* result, const char*) {
  return result;
}
[[maybe_unused]] const char* strerror_text(int status, const char* buffer) {
  return status == 0 ? buffer : "Unknown error";
}

}  // namespace

std::string os_error_message(int errno_value) {
  char buffer[256] = {};
  const char* text = strerror_text(strerror_r(errno_value, buffer, sizeof buffer), buffer);
  return fmt::format("{} (os error {})", text, errno_value);
}

}  // namespace refwright
