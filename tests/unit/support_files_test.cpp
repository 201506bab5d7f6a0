/*
 * Checks the file helpers on a real filesystem inside a TempDir: read_utf8_file returns the text
 * or an error whose message is the system's, and write_file_atomically returns no value on success
 * or the failure text. The write tests check that a replacement keeps mode, owner, group and
 * extended attributes, and that it refuses cases a replacement would change, such as a hard link.
 * After each write, entries_in checks that no temporary file is left beside the target, even when
 * the write fails or a size limit stops it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "support/atomic_file.h"
#include "support/read_file.h"
#include "temp_dir.h"

namespace refwright {
namespace {

using refwright::testing::read_bytes;
using refwright::testing::TempDir;

// Counts only the folder's direct entries; the write tests compare this count with the files they
// made, so any temporary file left behind shows up as one extra entry.
std::size_t entries_in(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

TEST(ReadUtf8File, ReadsTextAndNamesEachFailure) {
  TempDir dir;
  const std::string big(200000, 'y');
  EXPECT_EQ(*read_utf8_file(dir.write("big.sql", big)), big);
  EXPECT_EQ(*read_utf8_file(dir.write("empty.sql", "")), "");
  // A byte order mark and CRLF endings come back byte for byte; reading never strips or converts
  // them.
  EXPECT_EQ(*read_utf8_file(dir.write("bom.sql", "\xEF\xBB\xBFselect 1\r\n")),
            "\xEF\xBB\xBFselect 1\r\n");
  // Files whose size the system does not know in advance are read to their end.
  EXPECT_TRUE(read_utf8_file("/proc/self/status")->starts_with("Name:"));

  EXPECT_EQ(read_utf8_file(dir.path() / "absent.sql").error().message,
            "No such file or directory (os error 2)");
  EXPECT_EQ(read_utf8_file(dir.path()).error().message, "Is a directory (os error 21)");
  // Never waited on or read without end: a FIFO nobody writes, a device, a file past the limit.
  const auto fifo = dir.path() / "fifo.yml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(read_utf8_file(fifo).error().message, "not a regular file");
  EXPECT_EQ(read_utf8_file("/dev/zero").error().message, "not a regular file");
  // The second argument is a byte limit: the 200000-byte file is over 1000, so it fails with EFBIG
  // before any text is returned.
  EXPECT_EQ(read_utf8_file(dir.write("long.yml", big), 1000).error().message,
            "File too large (os error 27)");
  // A lone 0xE9 byte is not valid UTF-8, so the read fails instead of returning lossy text.
  EXPECT_EQ(read_utf8_file(dir.write("latin1.sql", "caf\xE9")).error().message,
            "stream did not contain valid UTF-8");
}

TEST(WriteFileAtomically, ReplacesContentAndKeepsPermissions) {
  TempDir dir;
  const auto target = dir.write("a.sql", std::string(5000, 'o'));
  ::chmod(target.c_str(), 0604);
  EXPECT_EQ(write_file_atomically(target, "new"), std::nullopt);
  EXPECT_EQ(read_bytes(target), "new");
  // With the extra flag set, the write still succeeds and the 0604 mode set before the first write
  // is still kept.
  EXPECT_EQ(write_file_atomically(target, "synced", true), std::nullopt);
  EXPECT_EQ(read_bytes(target), "synced");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u);

  // A file that did not exist gets the default mode with the umask applied: 0666 with 027 masked
  // off gives 0640; the two entries are a.sql and fresh.sql.
  const mode_t previous = ::umask(027);
  EXPECT_EQ(write_file_atomically(dir.path() / "fresh.sql", ""), std::nullopt);
  ::umask(previous);
  ASSERT_EQ(::stat((dir.path() / "fresh.sql").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(entries_in(dir.path()), 2u);
}

// The link itself is swapped for a regular file holding the new text, so the file it pointed at
// keeps "old".
TEST(WriteFileAtomically, ReplacesASymbolicLinkNeverItsTarget) {
  TempDir dir;
  const auto real = dir.write("real.sql", "old");
  const auto link = dir.path() / "link.sql.migrated";
  std::filesystem::create_symlink(real, link);
  EXPECT_EQ(write_file_atomically(link, "new"), std::nullopt);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_bytes(link), "new");
  EXPECT_EQ(read_bytes(real), "old");
}

TEST(WriteFileAtomically, KeepsOwnerGroupAndExtendedAttributes) {
  TempDir dir;
  const auto target = dir.write("a.sql", "old");
  // Owner and group can be set only as root, and user attributes only where the filesystem allows
  // them, so each check runs only when its setup succeeded; 6 is the length of "legacy".
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
  }
  const bool xattrs = ::setxattr(target.c_str(), "user.origin", "legacy", 6, 0) == 0;
  EXPECT_EQ(write_file_atomically(target, "new"), std::nullopt);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(read_bytes(target), "new");
  if (root) {
    EXPECT_EQ(std::pair(info.st_uid, info.st_gid), std::pair(1234u, 5678u));
  }
  if (xattrs) {
    char value[16] = {};
    EXPECT_EQ(::getxattr(target.c_str(), "user.origin", value, sizeof value), 6);
    EXPECT_EQ(std::string_view(value), "legacy");
  }
}

// What writing in place could not do is refused, and the file stays as it was.
TEST(WriteFileAtomically, RefusesWhatAnInPlaceWriteCouldNotDo) {
  TempDir dir;
  const auto linked = dir.write("linked.sql", "old");
  std::filesystem::create_hard_link(linked, dir.path() / "other.sql");
  // The second name would keep the old text after a rename, so the write is refused and both names
  // still read "old".
  EXPECT_EQ(write_file_atomically(linked, "new"),
            "the file has 2 hard links, which a replacement would separate; it is left as it was");
  EXPECT_EQ(read_bytes(dir.path() / "other.sql"), "old");

  const auto read_only = dir.write("read_only.sql", "old");
  ::chmod(read_only.c_str(), 0444);
  const auto result = write_file_atomically(read_only, "new");
  if (::geteuid() == 0) {  // root writes it in place too: replaced, still read-only
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(read_bytes(read_only), "new");
  } else {
    EXPECT_EQ(result, "Permission denied (os error 13)");
    EXPECT_EQ(read_bytes(read_only), "old");
  }
  struct stat info {};
  ASSERT_EQ(::stat(read_only.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  // The three entries are linked.sql, other.sql and read_only.sql, so the refused writes left no
  // temporary file.
  EXPECT_EQ(entries_in(dir.path()), 3u);
}

// Both failures come from the target's own path, a directory or a missing parent folder, and leave
// only "folder" in the scratch folder.
TEST(WriteFileAtomically, FailuresLeaveTheTargetAndNoTemporaryFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  EXPECT_EQ(write_file_atomically(dir.path() / "folder", "x"), "Is a directory (os error 21)");
  EXPECT_EQ(write_file_atomically(dir.path() / "missing" / "a.sql", "x"),
            "No such file or directory (os error 2)");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(WriteFileAtomically, FileSizeLimitKeepsTheOriginal) {
  TempDir dir;
  const std::string original = "select * from dbo.orders;\n";
  const auto target = dir.write("load.sql", original);
  // The size limit is set in a child process so that the test process keeps its own limits; the
  // child reports through its exit status.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto failure = write_file_atomically(target, std::string(4096, 'x'));
    ::_exit(failure == "File too large (os error 27)" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_bytes(target), original);
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

}  // namespace
}  // namespace refwright
