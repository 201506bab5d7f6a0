/*
 * Turns a dbt project directory into a ResolutionIndex. build_index reads and parses
 * dbt_project.yml, picks the project's own level of the models settings tree by the project name,
 * and walks each model path that exists. Every .sql file found becomes one ModelInfo whose
 * database and schema come from the folder levels above it. A missing, unreadable or unparsable
 * project file ends the build with an error, while missing model paths are skipped.
 */
#include "dbt/index_build.h"

#include <sys/stat.h>

#include "dbt/project.h"
#include "dbt/walk.h"
#include "support/read_file.h"
#include "support/relative_path.h"
#include "support/text.h"

namespace refwright::dbt {

namespace {

// Whether the path can be looked at: a dangling link or a folder out of reach count as absent.
bool exists_on_disk(const std::filesystem::path& path) {
  struct stat info {};
  // stat follows links, so a link to a missing target fails here and counts as absent.
  return ::stat(path.c_str(), &info) == 0;
}

// The scope of one model file: the project level, then one level per folder below the root.
ScopeConfig scope_of(const ScopeConfig& root_scope, const config::yaml::Node* project_level,
                     const std::filesystem::path& relative) {
  ScopeConfig scope = root_scope;
  const config::yaml::Node* level = project_level;
  const std::filesystem::path folders = relative.parent_path();
  // Each folder moves one level down the tree and lets that level override. For
  // marts/finance/x.sql with only marts configured, marts applies, finance finds no key and leaves
  // nullptr, which changes nothing and stops any deeper folders.
  for (const auto& folder : folders) {
    if (level == nullptr) break;
    if (folder.empty()) continue;
    level = level->find(lossy_utf8(folder.native()));
    scope.apply(level);
  }
  return scope;
}

void index_model_root(const std::filesystem::path& project_dir,
                      const std::filesystem::path& model_root,
                      const config::yaml::Node* project_level, ResolutionIndex& index) {
  ScopeConfig root_scope;
  // Settings on the project level itself apply to every file, before any folder level.
  root_scope.apply(project_level);
  for (const WalkedFile& file : walk_sql_files(model_root)) {
    const ScopeConfig scope = scope_of(root_scope, project_level, file.relative);
    index.insert(ModelInfo{
        .name = lossy_utf8(file.path.filename().stem().native()),
        .path = relative_slash_path(file.path, project_dir, LeadingDot::Counts),
        .database = scope.database,
        .schema = scope.schema,
    });
  }
}

}  // namespace

Result<ResolutionIndex> build_index(const std::filesystem::path& project_dir) {
  const std::filesystem::path project_file = project_dir / "dbt_project.yml";
  if (!exists_on_disk(project_file)) return RefwrightError::dbt_project_not_found(project_dir);
  auto text = read_utf8_file(project_file, kSettingsReadLimit);
  if (!text) return RefwrightError::io(project_file, std::move(text).error().message);
  auto project = DbtProjectFile::parse(*text);
  if (!project) return RefwrightError::yaml_parse(project_file, std::move(project).error().message);

  std::vector<std::string> model_paths = std::move(project->model_paths);
  // An absent or empty list falls back to the single default folder.
  if (model_paths.empty()) model_paths.emplace_back("models");

  const config::yaml::Node* project_level =
      project->models ? project->models->find(project->name) : nullptr;

  ResolutionIndex index;
  for (const std::string& model_path : model_paths) {
    const std::filesystem::path model_root = project_dir / model_path;
    if (!exists_on_disk(model_root)) continue;
    index_model_root(project_dir, model_root, project_level, index);
  }
  return index;
}

}  // namespace refwright::dbt
