/*
 * Reads migrate_config.yml into a MigrateConfig. load reads the file as UTF-8 within a size limit.
 * The YAML reader then builds one node tree, and read_config walks its top-level mapping, sending
 * each known key to its typed reader. Unknown keys and non-scalar keys are ignored, and absent
 * keys keep the struct's defaults. A known key seen twice in one mapping is refused through
 * FieldTracker. Read failures become Io errors; every other failure becomes a YamlParse error
 * whose message carries a line and column.
 */
#include "config/schema.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "config/yaml_reader.h"
#include "error/refwright_error.h"
#include "support/read_file.h"

namespace refwright::config {

namespace {

using yaml::FieldTracker;
using yaml::Node;

// One of two words naming an enum's values, as `first` or `second` in the message.
template <class Enum>
Expected<Enum> read_variant(const Node& node, std::pair<std::string_view, Enum> first,
                            std::pair<std::string_view, Enum> second) {
  const std::string expected = fmt::format("`{}` or `{}`", first.first, second.first);
  // Null is refused, so "output_mode:" with no value is an error rather than the default.
  if (node.kind != Node::Kind::Scalar || node.is_null()) {
    return Failure{yaml::invalid_type(node, expected)};
  }
  if (node.text == first.first) return first.second;
  if (node.text == second.first) return second.second;
  // Example: "output_mode: append" gives "unknown variant `append`, expected `overwrite` or
  // `copy`" followed by the value's line and column.
  return Failure{
      yaml::at(fmt::format("unknown variant `{}`, expected {}", node.text, expected), node.mark)};
}

Expected<OutputMode> read_output_mode(const Node& node) {
  return read_variant(node, std::pair{std::string_view("overwrite"), OutputMode::Overwrite},
                      std::pair{std::string_view("copy"), OutputMode::Copy});
}

Expected<OnParseError> read_on_parse_error(const Node& node) {
  return read_variant(node, std::pair{std::string_view("skip_file"), OnParseError::SkipFile},
                      std::pair{std::string_view("skip_statement"), OnParseError::SkipStatement});
}

Expected<TextEncoding> read_encoding(const Node& node) {
  auto name = yaml::read_string(node);
  if (!name) return std::move(name).error();
  auto encoding = find_text_encoding(*name);
  // The lookup's message is given the value's position, so the error points into the file.
  if (!encoding) return Failure{yaml::at(std::move(encoding).error().message, node.mark)};
  return encoding;
}

Expected<ConflictRule> read_rule(const Node& node) {
  if (!node.is_mapping()) return Failure{yaml::invalid_type(node, "a conflict rule mapping")};
  ConflictRule rule;
  FieldTracker fields(node);
  // Keys other than the three, and non-scalar keys whose name is empty, are skipped without
  // tracking. Unknown keys may therefore repeat freely.
  for (const auto& [key, value] : node.entries) {
    const auto name = yaml::field_name(*key);
    std::string* target = nullptr;
    if (name == "script") {
      target = &rule.script;
    } else if (name == "table") {
      target = &rule.table;
    } else if (name == "model") {
      target = &rule.model;
    } else {
      continue;
    }
    // A second script, table or model in the same rule is reported at the repeated key.
    if (auto duplicate = fields.meet(*name, *key)) return Failure{std::move(*duplicate)};
    auto text = yaml::read_string(*value);
    if (!text) return std::move(text).error();
    *target = std::move(text).value();
  }
  // All three fields are required; the first one missing, in this order, is reported at the rule
  // mapping's position.
  for (std::string_view field : {"script", "table", "model"}) {
    if (!fields.met(field)) return Failure{fields.missing(field)};
  }
  return rule;
}

Expected<std::vector<ConflictRule>> read_rules(const Node& node) {
  std::vector<ConflictRule> rules;
  // A null value, as in "conflicts:" with nothing after it, means no rules, unlike a null inside a
  // rule, which read_string refuses.
  if (node.is_null()) return rules;
  if (node.kind != Node::Kind::Sequence) return Failure{yaml::invalid_type(node, "a sequence")};
  rules.reserve(node.items.size());
  for (const yaml::NodePtr& item : node.items) {
    auto rule = read_rule(*item);
    // The first bad rule ends the read; later rules are not checked.
    if (!rule) return std::move(rule).error();
    rules.push_back(std::move(rule).value());
  }
  return rules;
}

Expected<MigrateConfig> read_config(std::string_view text) {
  auto document = yaml::parse_document(text);
  if (!document) return std::move(document).error();
  MigrateConfig config;
  const yaml::NodePtr& root = *document;
  // An empty document, or one holding only null, gives all defaults.
  if (!root) return config;
  if (!root->is_mapping()) return Failure{yaml::invalid_type(*root, "a mapping")};

  FieldTracker fields(*root);
  for (const auto& [key, value] : root->entries) {
    const auto name = yaml::field_name(*key);
    if (!name) continue;
    std::optional<std::string> failure;
    if (name == "dialect") {
      // Each branch records its key with FieldTracker before reading the value, so a repeated key
      // is reported even when its value is valid.
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(yaml::read_optional_string(*value), config.dialect);
    } else if (name == "normalizer") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(yaml::read_optional_string(*value), config.normalizer);
    } else if (name == "conflicts") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(read_rules(*value), config.conflicts);
    } else if (name == "output_mode") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(read_output_mode(*value), config.output_mode);
    } else if (name == "multithreading") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(yaml::read_bool(*value), config.multithreading);
    } else if (name == "allow_tree_fallback") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(yaml::read_bool(*value), config.allow_tree_fallback);
    } else if (name == "encoding") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(read_encoding(*value), config.encoding);
    } else if (name == "fsync") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(yaml::read_bool(*value), config.fsync);
    } else if (name == "on_parse_error") {
      failure = fields.meet(*name, *key);
      if (!failure) failure = yaml::assign(read_on_parse_error(*value), config.on_parse_error);
    }
    // The first failing key ends the read, so at most one problem is reported per load.
    if (failure) return Failure{std::move(*failure)};
  }
  return config;
}

}  // namespace

Result<MigrateConfig> MigrateConfig::load(const std::filesystem::path& path) {
  auto text = read_utf8_file(path, kSettingsReadLimit);
  // Failures while reading become Io, and parse or shape failures become YamlParse; both carry the
  // path.
  if (!text) return RefwrightError::io(path, std::move(text).error().message);
  auto config = read_config(*text);
  if (!config) return RefwrightError::yaml_parse(path, std::move(config).error().message);
  return std::move(config).value();
}

}  // namespace refwright::config
