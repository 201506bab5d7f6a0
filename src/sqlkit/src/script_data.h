#pragma once
// The flat result of parsing one text: tokens, statements, relation records, CTE scopes and the
// visitor's edits. Everything refers to the source by byte offsets or token indices; nothing
// copies it. Records are appended in source order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brackets.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"
#include "token.h"

namespace sqlkit {

inline constexpr std::uint32_t kNoScope = 0xFFFFFFFFu;

enum class StatementKind : std::uint8_t {
  Query,
  Insert,
  Update,
  Delete,
  Merge,
  CreateTable,
  CreateView,
  CreateIndex,
  Alter,
  Drop,
  Truncate,
  Other,
};

struct StatementRecord {
  StatementKind kind = StatementKind::Other;
  std::uint32_t first_token = 0;
  std::uint32_t last_token = 0;  // inclusive
};

// A relation name: tokens [first_token, last_token] spell it (parts and the dots between them).
struct RelationRecord {
  std::uint32_t first_token = 0;
  std::uint32_t last_token = 0;
  RelationRole role = RelationRole::From;
  RelationKind kind = RelationKind::Table;
  bool names_cte = false;
  // Read from a routine body written as a string: the tokens are in ScriptData::body_tokens, and
  // a replacement has its single quotes doubled quote_doublings times ('' inside '...').
  bool in_body = false;
  std::uint8_t quote_doublings = 0;
  bool backslash_quotes = false;   // escape as \' rather than '' (dialects without '')
  std::uint32_t scope = kNoScope;  // innermost CTE scope around the name
};

// The names one WITH list defines: cte_names[first_name, first_name + name_count) are token
// indices of the names; parent is the enclosing scope. While the list is read, only its first
// `visible` names are in scope: those whose bodies are complete, or all of them when the WITH is
// recursive (a CTE sees itself and the CTEs after it only then).
struct CteScope {
  std::uint32_t parent = kNoScope;
  std::uint32_t first_name = 0;
  std::uint32_t name_count = 0;
  std::uint32_t visible = 0;
  // A long list gets a hash index: cte_index[index_first, index_first + index_size) holds name
  // ordinals + 1 (0 is an empty slot), probed from the name's hash; index_size is a power of two.
  std::uint32_t index_first = 0;
  std::uint32_t index_size = 0;
};

class ScriptData {
 public:
  std::string_view source;
  const Dialect* dialect = nullptr;
  std::vector<Token> tokens;
  BracketPairs brackets;           // the partner of each bracket token, the first one left open
  std::vector<Token> body_tokens;  // the name tokens of relations read inside string bodies
  std::vector<StatementRecord> statements;
  std::vector<RelationRecord> relations;
  std::vector<CteScope> scopes;
  std::vector<std::uint32_t> cte_names;
  std::vector<std::uint32_t> cte_hashes;  // of each cte_names entry, letter case folded
  std::vector<std::uint32_t> cte_index;
  std::vector<SkippedStatement> skipped;
  // One replacement text per relation, set when the visitor's hook changed its name.
  std::vector<std::optional<std::string>> replacements;

  std::string_view text(const Token& t) const { return source.substr(t.begin, t.end - t.begin); }
  const std::vector<Token>& tokens_of(const RelationRecord& r) const {
    return r.in_body ? body_tokens : tokens;
  }
};

// The unquoted value of a name token: [a]]b] gives a]b, "a""b" gives a"b; bare words as written.
std::string unquote_identifier(std::string_view token_text);

// Line and column (1-based, column in characters) of a byte offset.
void line_column(std::string_view source, std::uint32_t offset, std::uint32_t& line,
                 std::uint32_t& column);

}  // namespace sqlkit
