#pragma once
// Reading a whole file in one pass.

#include <filesystem>
#include <string>

#include "support/expected.h"

namespace refwright {

// The file's bytes, or the system's message for the failure ("Is a directory (os error 21)").
Expected<std::string> read_file_bytes(const std::filesystem::path& path);

// The file's bytes when they are valid UTF-8; otherwise the system's message for the failure
// or "stream did not contain valid UTF-8".
Expected<std::string> read_utf8_file(const std::filesystem::path& path);

}  // namespace refwright
