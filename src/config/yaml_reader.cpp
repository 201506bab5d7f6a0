/*
 * Parses YAML text with libyaml's event parser into a tree of shared Node objects and provides
 * typed readers over that tree. TreeBuilder handles one event at a time. Scalars become leaf nodes
 * with a resolved core-schema kind. A collection start pushes a frame, and its end pops the frame,
 * records the node's height and first duplicate key, and attaches the node to its parent. Anchors
 * map names to finished nodes, so aliases share those nodes. The readers check a node's kind and
 * return either a value or a message ending "at line L column C". FieldTracker records the field
 * names met in one mapping so it can report repeats and absences.
 */
#include "config/yaml_reader.h"

#include <fmt/format.h>
#include <yaml.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace refwright::config::yaml {

namespace {

// Deeper nesting is refused so that building and releasing the tree stays within the stack.
constexpr std::size_t kMaxDepth = 512;

bool all_of_range(std::string_view text, std::string_view allowed) {
  // Empty text fails, so a lone "+" or "0x" is not a number.
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return allowed.find(c) != std::string_view::npos;
  });
}

constexpr std::string_view kDigits = "0123456789";

bool is_core_integer(std::string_view text) {
  // Examples: "0o17", "0x1F", "-42" and "+7" are integers; "0x", "1_000" and "-0x1" are not.
  if (text.starts_with("0o")) return all_of_range(text.substr(2), "01234567");
  if (text.starts_with("0x")) return all_of_range(text.substr(2), "0123456789abcdefABCDEF");
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  return all_of_range(text, kDigits);
}

// Examples: "1.5", ".5", "1.", "1e3", "-2.5E-3" and "-.inf" are floats. "." fails because its
// whole part is empty and the fraction is checked as empty text; "e3" fails on its empty mantissa.
bool is_core_float(std::string_view text) {
  if (text == ".nan" || text == ".NaN" || text == ".NAN") return true;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text == ".inf" || text == ".Inf" || text == ".INF") return true;
  const std::size_t exponent = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, exponent);
  if (exponent != std::string_view::npos) {
    std::string_view power = text.substr(exponent + 1);
    if (!power.empty() && (power[0] == '-' || power[0] == '+')) power.remove_prefix(1);
    if (!all_of_range(power, kDigits)) return false;
  }
  const std::size_t dot = mantissa.find('.');
  if (dot == std::string_view::npos) return all_of_range(mantissa, kDigits);
  const std::string_view whole = mantissa.substr(0, dot);
  const std::string_view fraction = mantissa.substr(dot + 1);
  if (whole.empty()) return all_of_range(fraction, kDigits);
  return all_of_range(whole, kDigits) && (fraction.empty() || all_of_range(fraction, kDigits));
}

ScalarKind resolve_plain(std::string_view text) {
  // An empty plain scalar, as in "key:" with no value, resolves to null.
  if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL") {
    return ScalarKind::Null;
  }
  if (text == "true" || text == "True" || text == "TRUE" || text == "false" || text == "False" ||
      text == "FALSE") {
    return ScalarKind::Boolean;
  }
  if (is_core_integer(text)) return ScalarKind::Integer;
  if (is_core_float(text)) return ScalarKind::Float;
  return ScalarKind::String;
}

// An explicit str tag, or the non-specific "!", forces a string. Other core-schema tags are
// resolved by content, so "!!int abc" gives String. Without such a tag, quoted and block scalars
// stay strings: 'true' is a string, while plain true is a boolean.
ScalarKind resolve_scalar(const yaml_event_t& event, std::string_view text) {
  const auto& scalar = event.data.scalar;
  const std::string_view tag = scalar.tag ? reinterpret_cast<const char*>(scalar.tag) : "";
  if (tag == "tag:yaml.org,2002:str" || tag == "!") return ScalarKind::String;
  if (tag.starts_with("tag:yaml.org,2002:")) return resolve_plain(text);
  return scalar.style == YAML_PLAIN_SCALAR_STYLE ? resolve_plain(text) : ScalarKind::String;
}

Mark mark_of(const yaml_mark_t& mark) {
  // libyaml marks count from zero; messages count lines and columns from one.
  return Mark{mark.line + 1, mark.column + 1};
}

std::string escaped_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", byte);
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string parser_failure(const yaml_parser_t& parser) {
  if (parser.error == YAML_MEMORY_ERROR) return "out of memory while reading YAML";
  const std::string problem = parser.problem ? parser.problem : "invalid YAML";
  // Reader errors, such as bad encoding, carry a byte offset instead of a line and column.
  if (parser.error == YAML_READER_ERROR) {
    return fmt::format("{} at byte {}", problem, parser.problem_offset);
  }
  std::string message = at(problem, mark_of(parser.problem_mark));
  // The context adds the position of the enclosing construct that was being read.
  if (parser.context) {
    message += ", " + at(parser.context, mark_of(parser.context_mark));
  }
  return message;
}

// Keys compare by resolved kind and text, so a plain 1 and a quoted "1" are different keys, while
// two plain true keys are equal. The view points into the key node, which outlives the set.
struct ScalarKey {
  ScalarKind kind;
  std::string_view text;
  bool operator==(const ScalarKey&) const = default;
};

struct ScalarKeyHash {
  std::size_t operator()(const ScalarKey& key) const {
    return std::hash<std::string_view>()(key.text) ^ static_cast<std::size_t>(key.kind);
  }
};

// Only scalar keys are compared, and the first repeat in entry order is the one returned.
const Node* first_duplicate_key(const Node& mapping) {
  std::unordered_set<ScalarKey, ScalarKeyHash> seen;
  for (const auto& [key, value] : mapping.entries) {
    if (key->kind != Node::Kind::Scalar) continue;
    if (!seen.insert(ScalarKey{key->scalar_kind, key->text}).second) return key.get();
  }
  return nullptr;
}

class Parser {
 public:
  // ready_ records whether initialization succeeded, so the destructor deletes only a parser that
  // was set up.
  Parser() { ready_ = yaml_parser_initialize(&parser_) != 0; }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser() {
    if (ready_) yaml_parser_delete(&parser_);
  }
  bool ready() const { return ready_; }
  yaml_parser_t& get() { return parser_; }

 private:
  yaml_parser_t parser_{};
  bool ready_ = false;
};

class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // Each Event frees its libyaml data when its loop pass ends, including on an early return from
  // build.
  ~Event() { yaml_event_delete(&event_); }
  yaml_event_t& get() { return event_; }

 private:
  yaml_event_t event_{};
};

// Turns the event stream into a tree; collections stay mutable on the stack until their end event.
class TreeBuilder {
 public:
  Expected<NodePtr> build(std::string_view text) {
    Parser parser;
    if (!parser.ready()) return Failure{"out of memory while reading YAML"};
    yaml_parser_set_input_string(&parser.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    // The input is read as UTF-8 and is not checked for another encoding.
    yaml_parser_set_encoding(&parser.get(), YAML_UTF8_ENCODING);
    for (;;) {
      Event event;
      if (!yaml_parser_parse(&parser.get(), &event.get())) {
        return Failure{parser_failure(parser.get())};
      }
      const yaml_event_t& e = event.get();
      if (e.type == YAML_STREAM_END_EVENT) {
        // A stream with no content, or whose root is null, yields an empty NodePtr, which
        // read_config treats as all defaults.
        if (root_ && root_->is_null()) return NodePtr{};
        return std::move(root_);
      }
      if (std::optional<std::string> error = on_event(e)) return Failure{std::move(*error)};
    }
  }

 private:
  // The error text of an event that cannot be taken, nothing when it was added to the tree.
  std::optional<std::string> on_event(const yaml_event_t& e) {
    const Mark mark = mark_of(e.start_mark);
    switch (e.type) {
      case YAML_DOCUMENT_START_EVENT:
        // A second document is refused as soon as its start event arrives, before its content is
        // read.
        if (++documents_ > 1) return at("more than one YAML document in the file", mark);
        return std::nullopt;
      case YAML_ALIAS_EVENT: {
        // An anchor on a collection is recorded only when that collection closes. An alias inside
        // its own anchored collection is therefore undefined, which keeps the tree free of cycles.
        const std::string anchor = reinterpret_cast<const char*>(e.data.alias.anchor);
        const auto found = anchors_.find(anchor);
        if (found == anchors_.end()) return at(fmt::format("undefined alias `{}`", anchor), mark);
        // The aliased subtree's height is added to the current depth, so sharing cannot build a
        // tree deeper than kMaxDepth: at depth 500, an alias of height 20 gives 520 and is
        // refused.
        if (stack_.size() + found->second->height > kMaxDepth)
          return at("the YAML nesting is too deep", mark);
        add(found->second);
        return std::nullopt;
      }
      case YAML_SCALAR_EVENT: {
        auto node = std::make_shared<Node>();
        node->mark = mark;
        node->text.assign(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
        node->scalar_kind = resolve_scalar(e, node->text);
        // A scalar is complete at its own event, so its anchor is registered at once.
        remember(e.data.scalar.anchor, node);
        add(std::move(node));
        return std::nullopt;
      }
      case YAML_SEQUENCE_START_EVENT:
      case YAML_MAPPING_START_EVENT:
        return open_collection(e, mark);
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT:
        close_collection();
        return std::nullopt;
      // Stream start, document end and similar events add nothing to the tree.
      default:
        return std::nullopt;
    }
  }

  std::optional<std::string> open_collection(const yaml_event_t& e, const Mark& mark) {
    // The stack's size is the current nesting depth, and the limit is checked before the push.
    if (stack_.size() >= kMaxDepth) return at("the YAML nesting is too deep", mark);
    auto node = std::make_shared<Node>();
    node->mark = mark;
    const bool sequence = e.type == YAML_SEQUENCE_START_EVENT;
    node->kind = sequence ? Node::Kind::Sequence : Node::Kind::Mapping;
    const yaml_char_t* anchor =
        sequence ? e.data.sequence_start.anchor : e.data.mapping_start.anchor;
    // pending_key starts empty; in a mapping, added nodes alternate between key and value.
    stack_.push_back(Frame{
        std::move(node), anchor ? reinterpret_cast<const char*>(anchor) : std::string(), nullptr});
    return std::nullopt;
  }

  void close_collection() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    // The duplicate is only recorded here; find_duplicate_key reports it when a caller asks.
    if (frame.node->is_mapping()) frame.node->duplicate_key = first_duplicate_key(*frame.node);
    // A collection's height is one more than its tallest child, keys included, and is computed
    // only once all children are in.
    for (const NodePtr& item : frame.node->items)
      frame.node->height = std::max(frame.node->height, item->height + 1);
    for (const auto& [key, value] : frame.node->entries)
      frame.node->height = std::max({frame.node->height, key->height + 1, value->height + 1});
    // Registering the anchor only at close means no alias ever sees an unfinished collection.
    if (!frame.anchor.empty()) anchors_[frame.anchor] = frame.node;
    add(std::move(frame.node));
  }

  struct Frame {
    std::shared_ptr<Node> node;
    std::string anchor;
    NodePtr pending_key;
  };

  void remember(const yaml_char_t* anchor, const NodePtr& node) {
    if (anchor) anchors_[reinterpret_cast<const char*>(anchor)] = node;
  }

  void add(NodePtr node) {
    // With no open collection, the node is the document root.
    if (stack_.empty()) {
      root_ = std::move(node);
      return;
    }
    Frame& top = stack_.back();
    if (top.node->kind == Node::Kind::Sequence) {
      top.node->items.push_back(std::move(node));
    } else if (!top.pending_key) {
      // In a mapping, the first node of each pair is held until its value arrives.
      top.pending_key = std::move(node);
    } else {
      top.node->entries.emplace_back(std::move(top.pending_key), std::move(node));
      top.pending_key = nullptr;
    }
  }

  std::vector<Frame> stack_;
  std::unordered_map<std::string, NodePtr> anchors_;
  NodePtr root_;
  std::size_t documents_ = 0;
};

}  // namespace

const Node* Node::find(std::string_view key) const {
  if (kind != Kind::Mapping) return nullptr;
  for (const auto& [entry_key, value] : entries) {
    if (entry_key->is_string() && entry_key->text == key) return value.get();
  }
  return nullptr;
}

std::string Node::describe() const {
  switch (kind) {
    case Kind::Sequence:
      return "sequence";
    case Kind::Mapping:
      return "map";
    case Kind::Scalar:
      break;
  }
  switch (scalar_kind) {
    case ScalarKind::Null:
      return "null";
    case ScalarKind::Boolean:
      // Example: a plain 42 is described as "integer `42`" in type errors.
      return fmt::format("boolean `{}`", text);
    case ScalarKind::Integer:
      return fmt::format("integer `{}`", text);
    case ScalarKind::Float:
      return fmt::format("floating point `{}`", text);
    case ScalarKind::String:
      break;
  }
  // Strings are quoted and escaped, so an empty string shows as "" and is not lost.
  return "string " + escaped_string(text);
}

Expected<NodePtr> parse_document(std::string_view text) {
  return TreeBuilder().build(text);
}

std::string at(std::string_view message, const Mark& mark) {
  return fmt::format("{} at line {} column {}", message, mark.line, mark.column);
}

std::string invalid_type(const Node& found, std::string_view expected) {
  return at(fmt::format("invalid type: {}, expected {}", found.describe(), expected), found.mark);
}

Expected<std::string> read_string(const Node& node) {
  // Null and collections are refused; booleans and numbers come back as their text, so "dialect:
  // 5" reads as "5".
  if (node.kind != Node::Kind::Scalar || node.is_null()) {
    return Failure{invalid_type(node, "a string")};
  }
  return node.text;
}

Expected<std::optional<std::string>> read_optional_string(const Node& node) {
  // A null node gives an empty optional; any other non-string node fails as in read_string.
  if (node.is_null()) return std::optional<std::string>();
  auto text = read_string(node);
  if (!text) return std::move(text).error();
  return std::optional<std::string>(std::move(text).value());
}

Expected<bool> read_bool(const Node& node) {
  if (node.kind != Node::Kind::Scalar || node.scalar_kind != ScalarKind::Boolean) {
    return Failure{invalid_type(node, "a boolean")};
  }
  // Only boolean-kind scalars reach this line, and their text starts with t or T for true and with
  // f or F for false.
  return node.text.front() == 't' || node.text.front() == 'T';
}

Expected<std::vector<std::string>> read_string_list(const Node& node) {
  std::vector<std::string> list;
  // A null node gives an empty list, the same way read_rules treats it.
  if (node.is_null()) return list;
  if (node.kind != Node::Kind::Sequence) return Failure{invalid_type(node, "a sequence")};
  list.reserve(node.items.size());
  for (const NodePtr& item : node.items) {
    auto text = read_string(*item);
    if (!text) return std::move(text).error();
    list.push_back(std::move(text).value());
  }
  return list;
}

std::optional<std::string> find_duplicate_key(const Node& node) {
  // Aliases make the tree a graph: each shared node is checked once.
  std::unordered_set<const Node*> visited;
  std::vector<const Node*> pending{&node};
  // An explicit stack replaces recursion, so deep trees are walked without deep calls.
  while (!pending.empty()) {
    const Node* current = pending.back();
    pending.pop_back();
    // The visited set stops revisits of shared nodes.
    if (!visited.insert(current).second) continue;
    if (current->duplicate_key) {
      const Node& key = *current->duplicate_key;
      return at(fmt::format("duplicate key {} in a mapping", key.describe()), key.mark);
    }
    for (const NodePtr& item : current->items) pending.push_back(item.get());
    for (const auto& [key, value] : current->entries) {
      pending.push_back(key.get());
      pending.push_back(value.get());
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> field_name(const Node& key) {
  if (key.kind != Node::Kind::Scalar) return std::nullopt;
  // Any scalar key gives its text whatever its kind, so a plain key true matches the name "true".
  return std::string_view(key.text);
}

std::optional<std::string> FieldTracker::meet(std::string_view field, const Node& key) {
  // A repeat is reported at the second key's position.
  if (met(field)) return at(fmt::format("duplicate field `{}`", field), key.mark);
  // Only the view is stored, so the caller's text must outlive the tracker; schema.cpp passes
  // views into the key nodes.
  fields_.push_back(field);
  return std::nullopt;
}

bool FieldTracker::met(std::string_view field) const {
  return std::find(fields_.begin(), fields_.end(), field) != fields_.end();
}

std::string FieldTracker::missing(std::string_view field) const {
  // A missing field has no node of its own, so it is reported at the mapping's position.
  return at(fmt::format("missing field `{}`", field), mapping_.mark);
}

}  // namespace refwright::config::yaml
