/*
 * Reads dbt_project.yml as one YAML document into a DbtProjectFile, checking each known field's
 * type and that it appears once. It also applies one level of the models tree to a ScopeConfig.
 * Unknown keys, and keys that are not scalars, are passed over.
 */
#include "dbt/project.h"

#include "support/text.h"

namespace refwright::dbt {

namespace {

using config::yaml::FieldTracker;
using config::yaml::Node;

}  // namespace

Expected<DbtProjectFile> DbtProjectFile::parse(std::string_view text) {
  auto document = config::yaml::parse_document(text);
  if (!document) return std::move(document).error();
  const config::yaml::NodePtr& root = *document;
  // An empty document has no fields at all, so it fails as a missing name.
  if (!root) return Failure{"missing field `name`"};
  if (!root->is_mapping()) return Failure{config::yaml::invalid_type(*root, "a mapping")};

  DbtProjectFile project;
  FieldTracker fields(*root);
  for (const auto& [key, value] : root->entries) {
    const auto name = config::yaml::field_name(*key);
    if (!name) continue;
    std::optional<std::string> failure;
    if (name == "name") {
      failure = fields.meet(*name, *key);
      // The field is met before its value is read, so a repeated name fails as a duplicate even
      // when its value is well typed.
      if (!failure) failure = config::yaml::assign(config::yaml::read_string(*value), project.name);
    } else if (name == "profile") {
      failure = fields.meet(*name, *key);
      if (!failure)
        failure = config::yaml::assign(config::yaml::read_optional_string(*value), project.profile);
    } else if (name == "model-paths" || name == "source-paths") {
      // Both names fill the same field, so giving both is a repeated field.
      failure = fields.meet("model-paths", *key);
      if (!failure)
        failure = config::yaml::assign(config::yaml::read_string_list(*value), project.model_paths);
    } else if (name == "models") {
      failure = fields.meet(*name, *key);
      // The models tree is kept as raw nodes, so repeated keys anywhere inside it are caught here
      // rather than when folders are looked up.
      if (!failure) failure = config::yaml::find_duplicate_key(*value);
      // An explicit null leaves models empty, the same as having no key.
      if (!failure && !value->is_null()) project.models = value;
    }
    if (failure) return Failure{std::move(*failure)};
  }
  if (!fields.met("name")) return Failure{fields.missing("name")};
  return project;
}

void ScopeConfig::apply(const Node* level) {
  if (level == nullptr || !level->is_mapping()) return;
  if (const Node* value = level->find("+database"); value && value->is_string()) {
    // Each call overwrites, so a deeper level's value wins. A value that is not a string, such as
    // +schema: 5, is ignored.
    database = unicode_lower(value->text);
  }
  if (const Node* value = level->find("+schema"); value && value->is_string()) {
    schema = unicode_lower(value->text);
  }
}

}  // namespace refwright::dbt
