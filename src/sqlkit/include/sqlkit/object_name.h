#pragma once
// A possibly qualified name as written in SQL: parts with their unquoted value and quote character.

#include <string>
#include <vector>

namespace sqlkit {

struct IdentPart {
  std::string value;  // unquoted text: [Or]]ders] gives Or]ders, "a""b" gives a"b
  char quote = 0;     // the opening quote character ('"', '[', '`'), 0 when written bare
  // Written inside the same quotes as the part before it: `proj.ds.t` is three parts of one
  // quoted identifier in dialects where a quoted identifier may hold a whole path.
  bool shares_quotes = false;
  // Holds a placeholder that another tool fills in before the SQL runs (${env}, $(db), <% x %>):
  // the part's text is not the name the database will see.
  bool placeholder = false;

  bool operator==(const IdentPart&) const = default;
};

struct ObjectName {
  std::vector<IdentPart> parts;

  bool operator==(const ObjectName&) const = default;
};

// The name as SQL text: each part quoted as it was written (inner quote characters doubled), joined
// by "."; parts that share their quotes stand inside one pair. A bare part is written verbatim,
// which is how a replacement text reaches the output.
std::string to_sql(const ObjectName& name);

}  // namespace sqlkit
