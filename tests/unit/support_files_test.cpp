#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/atomic_file.h"
#include "support/read_file.h"
#include "temp_dir.h"

namespace refwright {
namespace {

using refwright::testing::read_bytes;
using refwright::testing::TempDir;

std::size_t entries_in(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

TEST(ReadUtf8File, ReadsTextAndNamesEachFailure) {
  TempDir dir;
  const std::string big(200000, 'y');
  EXPECT_EQ(*read_utf8_file(dir.write("big.sql", big)), big);
  EXPECT_EQ(*read_utf8_file(dir.write("empty.sql", "")), "");
  EXPECT_EQ(*read_utf8_file(dir.write("bom.sql", "\xEF\xBB\xBFselect 1\r\n")),
            "\xEF\xBB\xBFselect 1\r\n");
  // Files whose size the system does not know in advance are read to their end.
  EXPECT_TRUE(read_utf8_file("/proc/self/status")->starts_with("Name:"));

  EXPECT_EQ(read_utf8_file(dir.path() / "absent.sql").error().message,
            "No such file or directory (os error 2)");
  EXPECT_EQ(read_utf8_file(dir.path()).error().message, "Is a directory (os error 21)");
  EXPECT_EQ(read_utf8_file(dir.write("latin1.sql", "caf\xE9")).error().message,
            "stream did not contain valid UTF-8");
}

TEST(WriteFileAtomically, ReplacesContentAndKeepsPermissions) {
  TempDir dir;
  const auto target = dir.write("a.sql", std::string(5000, 'o'));
  ::chmod(target.c_str(), 0604);
  EXPECT_EQ(write_file_atomically(target, "new"), std::nullopt);
  EXPECT_EQ(read_bytes(target), "new");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u);

  const mode_t previous = ::umask(027);
  EXPECT_EQ(write_file_atomically(dir.path() / "fresh.sql", ""), std::nullopt);
  ::umask(previous);
  ASSERT_EQ(::stat((dir.path() / "fresh.sql").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(entries_in(dir.path()), 2u);
}

TEST(WriteFileAtomically, WritesThroughSymbolicLinks) {
  TempDir dir;
  const auto real = dir.write("real.sql", "old");
  const auto link = dir.path() / "link.sql";
  std::filesystem::create_symlink(real, link);
  EXPECT_EQ(write_file_atomically(link, "new"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_bytes(real), "new");
}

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
