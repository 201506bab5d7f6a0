#pragma once
// The parts of dbt_project.yml that the system reads, and the folder-scoped settings of a model.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/yaml_reader.h"
#include "support/expected.h"

namespace refwright::dbt {

struct DbtProjectFile {
  std::string name;
  std::optional<std::string> profile;
  std::vector<std::string> model_paths;  // `model-paths`, or its older name `source-paths`
  config::yaml::NodePtr models;          // the folder-scoped settings tree; null when absent

  // Reads the file's text as one YAML document; failures are the YAML reader's messages.
  static Expected<DbtProjectFile> parse(std::string_view text);
};

struct ScopeConfig {
  std::optional<std::string> database;  // lower case, from the nearest level setting +database
  std::optional<std::string> schema;    // lower case, from the nearest level setting +schema

  // Takes `+database` and `+schema` from a level of the models tree when they are strings; a
  // missing level, or one that is not a mapping, changes nothing.
  void apply(const config::yaml::Node* level);
};

}  // namespace refwright::dbt
