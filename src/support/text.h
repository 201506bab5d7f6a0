#pragma once
// Text helpers shared by the application: lossy UTF-8, Unicode lower case, quoted paths.

#include <filesystem>
#include <string>
#include <string_view>

namespace refwright {

// Valid UTF-8 stays as it is; every maximal invalid subpart becomes U+FFFD.
std::string lossy_utf8(std::string_view bytes);
// The display text of a path: its bytes converted by lossy_utf8.
std::string display_path(const std::filesystem::path& path);
bool is_valid_utf8(std::string_view bytes);
// Full Unicode default lower-case mapping (one character may become several); input is UTF-8.
std::string unicode_lower(std::string_view utf8);
// The path's display text in double quotes, with quotes, backslashes and control characters
// escaped as in a string literal.
std::string quoted_path(const std::filesystem::path& path);

}  // namespace refwright
