// Paths relative to a base (model paths, script names) and copy-mode output paths.

#include "pipeline/runner/file_paths.h"

#include <gtest/gtest.h>

#include "support/relative_path.h"

namespace refwright {
namespace {

// relative_slash_path gives the part of a path below the base, with '/' separators, or the whole
// path when it is not below the base. LeadingDot decides whether a leading "./" counts as a part
// to match.
TEST(RelativeSlashPath, BelowTheBaseOrWhole) {
  struct Case {
    const char* path;
    const char* base;
    const char* leading_dot_counts;
    const char* leading_dot_ignored;
  };
  // "project2" is not below "proj" because matching works on whole folder names, not characters.
  // Backslashes become slashes, and the byte \xE9, invalid in UTF-8, becomes U+FFFD. An absolute
  // path stays whole under a relative base or an empty one.
  const Case cases[] = {
      {"proj/legacy/etl/load.sql", "proj", "legacy/etl/load.sql", "legacy/etl/load.sql"},
      {"proj/legacy/load.sql", "proj/", "legacy/load.sql", "legacy/load.sql"},
      {"proj/./models//a.sql", "proj", "models/a.sql", "models/a.sql"},
      {"./proj/models/a.sql", "./proj", "models/a.sql", "models/a.sql"},
      // A leading "." is a part of its own only when it counts.
      {"./proj/legacy/load.sql", "proj", "./proj/legacy/load.sql", "legacy/load.sql"},
      {"proj/legacy/load.sql", "./proj", "proj/legacy/load.sql", "legacy/load.sql"},
      {"./models/a.sql", "", "./models/a.sql", "models/a.sql"},
      {"/data/old/load.sql", "/data", "old/load.sql", "old/load.sql"},
      {"/data/old/load.sql", "proj", "/data/old/load.sql", "/data/old/load.sql"},
      {"/data/old/load.sql", ".", "/data/old/load.sql", "/data/old/load.sql"},
      {"/data/old/load.sql", "", "/data/old/load.sql", "/data/old/load.sql"},
      {"project2/load.sql", "proj", "project2/load.sql", "project2/load.sql"},  // not a folder
      {"legacy\\win\\load.sql", "other", "legacy/win/load.sql", "legacy/win/load.sql"},
      {"proj/caf\xE9.sql", "proj", "caf\uFFFD.sql", "caf\uFFFD.sql"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(relative_slash_path(c.path, c.base, LeadingDot::Counts), c.leading_dot_counts)
        << c.path << " below " << c.base;
    EXPECT_EQ(relative_slash_path(c.path, c.base, LeadingDot::Ignored), c.leading_dot_ignored)
        << c.path << " below " << c.base;
  }
}

TEST(OutputPath, CopyAddsMigratedToTheExtension) {
  using config::OutputMode;
  using pipeline::runner::output_path;
  EXPECT_EQ(output_path("dir/load.sql", OutputMode::Overwrite), "dir/load.sql");
  EXPECT_EQ(output_path("dir/load.sql", OutputMode::Copy), "dir/load.sql.migrated");
  EXPECT_EQ(output_path("dir/load", OutputMode::Copy), "dir/load.migrated");
  EXPECT_EQ(output_path("dir/.env", OutputMode::Copy), "dir/.env.migrated");
  // ".env" is a whole name, so "migrated" follows it. The extension "\xff" is not valid text and
  // is replaced by "migrated".
  EXPECT_EQ(output_path("dir/load.\xff", OutputMode::Copy), "dir/load.migrated");
}

}  // namespace
}  // namespace refwright
