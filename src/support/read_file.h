#pragma once
// Reading a whole file in one pass.

#include <cstddef>
#include <filesystem>
#include <string>

#include "support/expected.h"

namespace refwright {

// Files larger than this are no SQL script or configuration anyone writes by hand.
inline constexpr std::size_t kReadLimit = std::size_t{1} << 30;
// The configuration and dbt_project.yml: settings a person writes.
inline constexpr std::size_t kSettingsReadLimit = std::size_t{64} << 20;

// The file's bytes, or the system's message for the failure ("Is a directory (os error 21)",
// "File too large (os error 27)" past `limit`); a FIFO or a device is "not a regular file" and
// is never waited on or read.
Expected<std::string> read_file_bytes(const std::filesystem::path& path,
                                      std::size_t limit = kReadLimit);

// The file's bytes when they are valid UTF-8; otherwise the message of read_file_bytes or
// "stream did not contain valid UTF-8".
Expected<std::string> read_utf8_file(const std::filesystem::path& path,
                                     std::size_t limit = kReadLimit);

}  // namespace refwright
