#pragma once
// The parts of dbt_project.yml that the system reads, and the folder-scoped settings of a model.

#include <optional>
#include <string>
#include <vector>

namespace refwright::dbt {

struct ScopeConfig {
  std::optional<std::string> database;  // lower case, from the nearest level setting +database
  std::optional<std::string> schema;    // lower case, from the nearest level setting +schema
};

}  // namespace refwright::dbt
