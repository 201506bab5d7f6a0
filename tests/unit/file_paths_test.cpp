// Script names and copy-mode output paths.

#include "pipeline/runner/file_paths.h"

#include <gtest/gtest.h>

namespace refwright::pipeline::runner {
namespace {

TEST(ScriptName, RelativeToTheProjectWhenUnderIt) {
  struct Case {
    const char* file;
    const char* project;
    const char* expected;
  };
  const Case cases[] = {
      {"proj/legacy/etl/load.sql", "proj", "legacy/etl/load.sql"},
      {"proj/legacy/load.sql", "proj/", "legacy/load.sql"},
      {"./proj/legacy/load.sql", "proj", "legacy/load.sql"},
      {"/data/old/load.sql", "proj", "/data/old/load.sql"},
      {"project2/load.sql", "proj", "project2/load.sql"},  // a prefix of a name is not a folder
      {"legacy\\win\\load.sql", "other", "legacy/win/load.sql"},
  };
  for (const Case& c : cases) EXPECT_EQ(script_name(c.file, c.project), c.expected) << c.file;
}

TEST(OutputPath, CopyAddsMigratedToTheExtension) {
  using config::OutputMode;
  EXPECT_EQ(output_path("dir/load.sql", OutputMode::Overwrite), "dir/load.sql");
  EXPECT_EQ(output_path("dir/load.sql", OutputMode::Copy), "dir/load.sql.migrated");
  EXPECT_EQ(output_path("dir/load", OutputMode::Copy), "dir/load.migrated");
  EXPECT_EQ(output_path("dir/.env", OutputMode::Copy), "dir/.env.migrated");
  EXPECT_EQ(output_path("dir/load.\xff", OutputMode::Copy), "dir/load.migrated");
}

}  // namespace
}  // namespace refwright::pipeline::runner
