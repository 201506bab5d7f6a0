#pragma once
// Replacing a file's content so that a failed write never leaves it half written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace refwright {

// Writes `contents` to a new temporary file in the target's folder and renames it over the target.
// An existing target keeps its permission bits (a symbolic link is written through to the file it
// names); a new one gets 0666 less the umask. On failure the temporary file is removed, the target
// is left exactly as it was, and the system's message is returned ("File too large (os error 27)").
std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::string_view contents);

}  // namespace refwright
