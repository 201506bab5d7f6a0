/*
 * Tests of building the dbt model index from a project directory, and of collecting SQL files from
 * a tree. BuildIndex writes dbt_project.yml and empty model files into a temporary directory,
 * builds the index, and reads it back by bare model name through models_named. Its failure helper
 * renders a failed build as its message. CollectSqlFiles makes each collected path relative to the
 * temporary directory and sorts the list, so results do not depend on the order the file system
 * lists entries. The cases cover folder-scoped +schema and +database settings, which files count
 * as models, model path lists, paths outside the project, and failures of the project file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "dbt/index_build.h"
#include "dbt/walk.h"
#include "temp_dir.h"

namespace refwright::dbt {
namespace {

using refwright::testing::TempDir;

// The fields a test compares for one indexed model. The stream operator lets gtest print a
// mismatch, showing "-" for an unset database or schema.
struct Indexed {
  std::string path;
  std::optional<std::string> database;
  std::optional<std::string> schema;
  bool operator==(const Indexed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Indexed& model) {
  return out << model.path << " db=" << model.database.value_or("-")
             << " schema=" << model.schema.value_or("-");
}

class BuildIndex : public ::testing::Test {
 protected:
  // Every indexed model found under its bare name, in the order the index keeps them.
  std::vector<Indexed> models_named(const ResolutionIndex& index, const std::string& name) {
    std::vector<Indexed> found;
    // A reference with neither database nor schema matches every model of that name, so the helper
    // sees all candidates.
    for (const ModelInfo& model : index.lookup(sql::NormalizedRef{{}, {}, name})) {
      found.push_back(Indexed{model.path, model.database, model.schema});
    }
    return found;
  }
  std::string failure(const std::filesystem::path& project_dir) {
    const auto index = build_index(project_dir);
    // "(built)" equals no expected message, so a build that wrongly succeeds still shows up in the
    // diff.
    return index.ok() ? "(built)" : index.error().render();
  }
  TempDir dir_;
};

TEST_F(BuildIndex, FolderSettingsScopeSchemaAndDatabase) {
  // Only the settings under the project's own name apply: the top-level +schema and the
  // other_project block are ignored. Settings cascade down the folders, and indexed values are
  // lowercased ("DW" becomes "dw"). A duplicate key under vars is tolerated, while +materialized
  // plays no part in the index.
  dir_.write("dbt_project.yml",
             "name: shop\n"
             "version: '1.0'\n"
             "vars: {a: 1, a: 2}\n"
             "models:\n"
             "  +schema: ignored_at_top\n"
             "  other_project:\n"
             "    +schema: other\n"
             "  shop:\n"
             "    +database: DW\n"
             "    +schema: Staging\n"
             "    marts:\n"
             "      +schema: Marts\n"
             "      finance:\n"
             "        +materialized: table\n"
             "    numbered:\n"
             "      +schema: 2023\n"
             "    quoted:\n"
             "      +schema: '2023'\n"
             "    schema:\n"
             "      +database: by_folder_named_schema\n");
  dir_.write("models/base.sql", "");
  dir_.write("models/marts/finance/revenue.sql", "");
  dir_.write("models/numbered/n.sql", "");
  dir_.write("models/quoted/q.sql", "");
  dir_.write("models/unlisted/u.sql", "");
  const auto index = build_index(dir_.path());
  ASSERT_TRUE(index.ok()) << index.error().render();
  EXPECT_EQ(index->model_count(), 5u);
  EXPECT_EQ(models_named(*index, "base"),
            (std::vector<Indexed>{{"models/base.sql", "dw", "staging"}}));
  // The finance folder sets no schema, so revenue inherits "Marts" from marts, lowercased, and
  // "DW" from the project level.
  EXPECT_EQ(models_named(*index, "revenue"),
            (std::vector<Indexed>{{"models/marts/finance/revenue.sql", "dw", "marts"}}));
  // The unquoted 2023 is not taken as a schema, so n keeps the inherited "staging". The quoted
  // '2023' below is taken.
  EXPECT_EQ(models_named(*index, "n"),
            (std::vector<Indexed>{{"models/numbered/n.sql", "dw", "staging"}}));
  EXPECT_EQ(models_named(*index, "q"),
            (std::vector<Indexed>{{"models/quoted/q.sql", "dw", "2023"}}));
  EXPECT_EQ(models_named(*index, "u"),
            (std::vector<Indexed>{{"models/unlisted/u.sql", "dw", "staging"}}));
}

TEST_F(BuildIndex, ModelNamesKeepCaseAndOnlySqlFilesCount) {
  dir_.write("dbt_project.yml", "name: p\n");
  dir_.write("models/Orders.sql", "");
  dir_.write("models/a/orders.sql", "");
  dir_.write("models/upper.SQL", "");
  dir_.write("models/.sql", "");
  dir_.write("models/.hidden/h.sql", "");
  dir_.write("models/v.x.sql", "");
  std::filesystem::create_symlink(dir_.path() / "models/Orders.sql",
                                  dir_.path() / "models/link.sql");
  const auto index = build_index(dir_.path());
  ASSERT_TRUE(index.ok()) << index.error().render();
  // Four models remain: Orders.sql, a/orders.sql, .hidden/h.sql and v.x.sql. The upper-case
  // extension, the bare ".sql" and the symlink are left out, while a hidden folder is still
  // walked.
  EXPECT_EQ(index->model_count(), 4u);
  const auto orders = index->lookup(sql::NormalizedRef{{}, {}, "orders"});
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(models_named(*index, "h").size(), 1u);
  EXPECT_EQ(models_named(*index, "v.x").size(), 1u);
  for (const ModelInfo& model : orders) {
    // The look-up of "orders" matches both files, but each model keeps the case of its file name.
    EXPECT_TRUE(model.name == "Orders" || model.name == "orders") << model.name;
  }
}

TEST_F(BuildIndex, ModelPathsAreSearchedInListOrder) {
  // source-paths replaces the default models folder. The missing folder is skipped, and listing
  // "sql" twice indexes its files twice, as the two entries for a show.
  dir_.write("dbt_project.yml", "name: p\nsource-paths: [sql, missing, sql]\n");
  dir_.write("sql/a.sql", "");
  dir_.write("models/not_searched.sql", "");
  const auto index = build_index(dir_.path());
  ASSERT_TRUE(index.ok()) << index.error().render();
  EXPECT_EQ(models_named(*index, "a"),
            (std::vector<Indexed>{{"sql/a.sql", {}, {}}, {"sql/a.sql", {}, {}}}));
  EXPECT_TRUE(models_named(*index, "not_searched").empty());
}

TEST_F(BuildIndex, ModelPathsOutsideTheProjectKeepTheirWholePath) {
  TempDir elsewhere;
  elsewhere.write("shared/x.sql", "");
  dir_.write("dbt_project.yml",
             "name: p\nmodel-paths: ['" + (elsewhere.path() / "shared").string() + "']\n");
  const auto index = build_index(dir_.path());
  ASSERT_TRUE(index.ok()) << index.error().render();
  EXPECT_EQ(models_named(*index, "x"),
            (std::vector<Indexed>{{(elsewhere.path() / "shared/x.sql").string(), {}, {}}}));
}

TEST_F(BuildIndex, ProjectDirectoryWrittenWithDotsStillGivesRelativePaths) {
  dir_.write("dbt_project.yml", "name: p\n");
  dir_.write("models/a.sql", "");
  // The project directory ends in "/./" yet the stored path is still "models/a.sql".
  const auto index = build_index(dir_.path() / "." / "");
  ASSERT_TRUE(index.ok()) << index.error().render();
  EXPECT_EQ(models_named(*index, "a"), (std::vector<Indexed>{{"models/a.sql", {}, {}}}));
}

TEST_F(BuildIndex, ProjectFileFailures) {
  // A directory that does not exist and a directory without the project file give the same
  // message.
  EXPECT_EQ(failure(dir_.path() / "absent"),
            "Error : dbt_project.yml doesn't exist at " + (dir_.path() / "absent").string());
  EXPECT_EQ(failure(dir_.path()),
            "Error : dbt_project.yml doesn't exist at " + dir_.path().string());

  const std::string project_file = (dir_.path() / "dbt_project.yml").string();
  // A folder in place of the project file is an I/O error, not a parse error.
  std::filesystem::create_directory(project_file);
  EXPECT_EQ(failure(dir_.path()),
            "Error I/O at " + project_file + ": Is a directory (os error 21)");
  std::filesystem::remove(project_file);

  const std::string yaml_prefix = "Error : Failed to parse YAML " + project_file + ": ";
  const struct {
    std::string_view text;
    std::string_view message;
  } cases[] = {
      {"", "missing field `name`"},
      {"version: 2\n", "missing field `name` at line 1 column 1"},
      {"name: a\nname: b\n", "duplicate field `name` at line 2 column 1"},
      {"name: a\nmodel-paths: [m]\nsource-paths: [s]\n",
       "duplicate field `model-paths` at line 3 column 1"},
      {"name: a\nmodel-paths: m\n",
       "invalid type: string \"m\", expected a sequence at line 2 column 14"},
      {"name: [a]\n", "invalid type: sequence, expected a string at line 1 column 7"},
      {"name: a\nmodels:\n  a:\n    +schema: x\n    +schema: y\n",
       "duplicate key string \"+schema\" in a mapping at line 5 column 5"},
      {"name: a\n---\nname: b\n", "more than one YAML document in the file at line 2 column 1"},
  };
  for (const auto& c : cases) {
    // The same project file is overwritten for each case.
    dir_.write("dbt_project.yml", c.text);
    EXPECT_EQ(failure(dir_.path()), yaml_prefix + std::string(c.message)) << c.text;
  }
}

TEST_F(BuildIndex, NoModelFilesGiveAnEmptyIndex) {
  // An empty path list gives no folders to search, and a models value that is not a mapping does
  // not fail the build.
  dir_.write("dbt_project.yml", "name: p\nmodel-paths: []\nmodels: 5\n");
  const auto index = build_index(dir_.path());
  ASSERT_TRUE(index.ok()) << index.error().render();
  EXPECT_EQ(index->model_count(), 0u);
}

class CollectSqlFiles : public ::testing::Test {
 protected:
  std::vector<std::string> collected(const std::filesystem::path& sql_path) {
    std::vector<std::string> names;
    for (const auto& path : collect_sql_files(sql_path)) {
      // Paths are made relative to the temporary directory, so they keep the root's name as it was
      // passed in.
      names.push_back(path.lexically_relative(dir_.path()).string());
    }
    std::sort(names.begin(), names.end());  // listing order depends on the file system
    return names;
  }
  TempDir dir_;
};

TEST_F(CollectSqlFiles, KeepsRegularSqlFilesOfTheTree) {
  dir_.write("legacy/a.sql", "");
  dir_.write("legacy/b.SQL", "");
  dir_.write("legacy/c.sql.migrated", "");
  dir_.write("legacy/.sql", "");
  dir_.write("legacy/..sql", "");
  dir_.write("legacy/sub/d.sql", "");
  dir_.write("legacy/.old/e.sql", "");
  std::filesystem::create_symlink(dir_.path() / "legacy/a.sql", dir_.path() / "legacy/link.sql");
  std::filesystem::create_directory_symlink(dir_.path() / "legacy/sub",
                                            dir_.path() / "legacy/sublink");
  // Only a lower-case ".sql" ending on a regular file counts. That excludes b.SQL, c.sql.migrated,
  // the bare ".sql", the file symlink and the directory symlink sublink, but keeps "..sql" and
  // files in the hidden folder .old.
  EXPECT_EQ(collected(dir_.path() / "legacy"),
            (std::vector<std::string>{"legacy/..sql", "legacy/.old/e.sql", "legacy/a.sql",
                                      "legacy/sub/d.sql"}));
  // A linked root is followed.
  std::filesystem::create_directory_symlink(dir_.path() / "legacy/sub", dir_.path() / "rootlink");
  // The paths keep the link's name rather than the folder it points to.
  EXPECT_EQ(collected(dir_.path() / "rootlink"), (std::vector<std::string>{"rootlink/d.sql"}));
}

TEST_F(CollectSqlFiles, ANamedFileIsTakenAsItIs) {
  const auto notes = dir_.write("notes.txt", "");
  // A path that names a file is returned unchanged, even without the .sql ending, and a symlink to
  // a file is returned as the link.
  EXPECT_EQ(collect_sql_files(notes), (std::vector<std::filesystem::path>{notes}));
  const auto link = dir_.path() / "link.sql";
  std::filesystem::create_symlink(notes, link);
  EXPECT_EQ(collect_sql_files(link), (std::vector<std::filesystem::path>{link}));
}

TEST_F(CollectSqlFiles, MissingOrUnreadablePlacesGiveNothing) {
  EXPECT_TRUE(collect_sql_files(dir_.path() / "absent").empty());
  dir_.write("tree/ok.sql", "");
  dir_.write("tree/locked/hidden.sql", "");
  std::filesystem::permissions(dir_.path() / "tree/locked", std::filesystem::perms::none);
  // The check reads the permissions as they are actually enforced, because root can read the
  // locked folder anyway.
  const bool enforced = ::access((dir_.path() / "tree/locked").c_str(), R_OK) != 0;
  const auto files = collected(dir_.path() / "tree");
  if (enforced) {
    // The unreadable folder is skipped without failing the walk, and the readable file is still
    // returned.
    EXPECT_EQ(files, (std::vector<std::string>{"tree/ok.sql"}));
  } else {
    EXPECT_EQ(files.size(), 2u);  // running as root: permissions are not enforced
  }
}

TEST_F(CollectSqlFiles, PathsJoinTheGivenRootAsWritten) {
  dir_.write("t/sub/x.sql", "");
  const auto files = collect_sql_files(dir_.path() / "t" / "");
  ASSERT_EQ(files.size(), 1u);
  // The root is passed with a trailing separator, and the result must still compare equal to the
  // plainly joined path.
  EXPECT_EQ(files[0], dir_.path() / "t" / "sub" / "x.sql");
}

}  // namespace
}  // namespace refwright::dbt
