#pragma once
// Replacing a file's content so that a failed write never leaves it half written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace refwright {

// Writes `contents` to a new temporary file in the target's folder and renames it over the target.
// A replaced file keeps its owner, group, mode and extended attributes (ACLs); a file the user
// could not write in place, or one with several hard links, is refused and left as it was; a
// symbolic link at the target is replaced by a regular file, never written through; a new file
// gets 0666 less the umask. On failure the temporary file is removed, the target is left exactly
// as it was, and the message is returned ("File too large (os error 27)").
// With `durable`, the file's data and then its folder are synced before the write counts as
// done, so a power loss cannot leave an empty or old file behind a finished run.
std::optional<std::string> write_file_atomically(const std::filesystem::path& target,
                                                 std::string_view contents, bool durable = false);

}  // namespace refwright
