#pragma once
// A small typed reader over libyaml's events: the text becomes one tree of nodes with positions,
// and the record readers of the configuration and of dbt_project.yml take their fields from it
// with messages such as "invalid type: string \"yes\", expected a boolean at line 3 column 17".

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/expected.h"

namespace refwright::config::yaml {

struct Mark {
  std::size_t line = 1;  // one-based
  std::size_t column = 1;
};

// What a scalar means under the YAML 1.2 core schema: plain scalars are resolved, quoted and block
// scalars (and those tagged !!str) are strings.
enum class ScalarKind { Null, Boolean, Integer, Float, String };

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Node {
  enum class Kind { Scalar, Sequence, Mapping };

  Kind kind = Kind::Scalar;
  Mark mark;
  ScalarKind scalar_kind = ScalarKind::Null;
  std::string text;                                  // scalars: the value without its quoting
  std::vector<NodePtr> items;                        // sequences
  std::vector<std::pair<NodePtr, NodePtr>> entries;  // mappings, in document order
  const Node* duplicate_key = nullptr;  // mappings: the first key that repeats an earlier one
  // Levels of collections from this node down, aliases followed: what nesting limits count, as
  // an alias chain nests a tree as deeply as brackets do.
  std::size_t height = 1;

  bool is_null() const { return kind == Kind::Scalar && scalar_kind == ScalarKind::Null; }
  bool is_mapping() const { return kind == Kind::Mapping; }
  bool is_string() const { return kind == Kind::Scalar && scalar_kind == ScalarKind::String; }
  // The value of a mapping under the key that is the string `key`, or nullptr.
  const Node* find(std::string_view key) const;
  // How type errors name the value: "string \"yes\"", "integer `5`", "null", "sequence", "map".
  std::string describe() const;
};

// The text's single document, or nullptr when there is none or its value is empty. A second
// document, a syntax error, an undefined alias or too deep a nesting is a failure.
Expected<NodePtr> parse_document(std::string_view text);

// "{message} at line L column C".
std::string at(std::string_view message, const Mark& mark);
// "invalid type: {found}, expected {expected} at line L column C".
std::string invalid_type(const Node& found, std::string_view expected);

// Any scalar but null, as its text.
Expected<std::string> read_string(const Node& node);
// Absent for null, otherwise as read_string.
Expected<std::optional<std::string>> read_optional_string(const Node& node);
// Only true or false (with their capitalised forms), written as plain scalars.
Expected<bool> read_bool(const Node& node);
// A sequence of strings; null gives the empty list.
Expected<std::vector<std::string>> read_string_list(const Node& node);
// The first repeated key anywhere below `node`, as a failure.
std::optional<std::string> find_duplicate_key(const Node& node);

// Moves a value that was read into its field; otherwise hands back the reader's message.
template <class T, class Field>
std::optional<std::string> assign(Expected<T> read, Field& field) {
  if (!read) return std::move(read).error().message;
  field = std::move(read).value();
  return std::nullopt;
}

// The field a mapping key names: the key's text when it is a scalar, otherwise nothing.
std::optional<std::string_view> field_name(const Node& key);

// The fields already met in one mapping, for "duplicate field `{}`" and "missing field `{}`".
class FieldTracker {
 public:
  explicit FieldTracker(const Node& mapping) : mapping_(mapping) {}
  // Notes `field` as met at `key`; a failure when it was met before.
  std::optional<std::string> meet(std::string_view field, const Node& key);
  bool met(std::string_view field) const;
  // "missing field `{}`" at the mapping's position.
  std::string missing(std::string_view field) const;

 private:
  const Node& mapping_;
  std::vector<std::string_view> fields_;
};

}  // namespace refwright::config::yaml
