/*
 * Renders parser internals as newline-separated text: tokens from a fresh tokenization, and the
 * relation and statement records of a parsed Script. It also provides enum-to-name tables and the
 * list of keywords that start statements. Every function builds a fresh string and changes
 * nothing.
 */
#include "sqlkit/debug.h"

#include <vector>

#include "parser.h"
#include "script_data.h"
#include "tokenizer.h"

namespace sqlkit {

std::string_view relation_role_name(RelationRole role) {
  // The table is indexed by the enum value, so it must follow RelationRole's order exactly; a new
  // role needs its name at the same position.
  static constexpr std::string_view kNames[] = {
      "from",         "insert_target", "update_target", "delete_target", "delete_using",
      "merge_target", "merge_source",  "create_table",  "select_into",   "create_index",
      "alter_table",  "alter_view",    "truncate",      "analyze",       "policy",
      "create_view",  "references",    "table_source",  "trigger",       "grant",
      "comment",      "lock",          "load",          "maintenance",   "describe",
      "synonym"};
  return kNames[static_cast<int>(role)];
}

std::string_view relation_kind_name(RelationKind kind) {
  static constexpr std::string_view kNames[] = {"table", "temp_table", "table_variable",
                                                "table_function"};
  return kNames[static_cast<int>(kind)];
}

std::string dump_tokens(std::string_view source, const Dialect& dialect) {
  std::vector<Token> tokens;
  TokenizeError error;
  // On a tokenizer failure, only its message is returned, with no partial token list.
  if (!tokenize(source, dialect, tokens, error)) return std::string(error.message) + "\n";
  std::string out;
  for (const Token& t : tokens) {
    out += std::to_string(t.begin);
    out += ' ';
    out += token_kind_text(t.kind);
    if (t.keyword != KW_NONE) {
      out += " [";
      out += keyword_info(t.keyword).text;
      out += ']';
    }
    out += ' ';
    out += source.substr(t.begin, t.end - t.begin);
    out += '\n';
  }
  return out;
}

std::string dump_relations(const Script& script) {
  const ScriptData& data = script.data();
  std::string out;
  for (const RelationRecord& r : data.relations) {
    out += relation_role_name(r.role);
    out += ' ';
    out += relation_kind_name(r.kind);
    if (r.names_cte) out += " cte";
    out += ' ';
    // Offsets come from the token list that tokens_of gives for this record, spanning from the
    // start of its first token to the end of its last.
    const std::vector<Token>& tokens = data.tokens_of(r);
    if (r.in_body) out += "body ";
    const std::uint32_t begin = tokens[r.first_token].begin;
    out += std::to_string(begin);
    out += ' ';
    out += data.source.substr(begin, tokens[r.last_token].end - begin);
    out += '\n';
  }
  return out;
}

std::string dump_statements(const Script& script) {
  // The same rule holds here: the table is indexed by the statement kind's value, so its order
  // must match that enum.
  static constexpr std::string_view kKinds[] = {
      "query",       "insert",       "update", "delete", "merge",    "create_table",
      "create_view", "create_index", "alter",  "drop",   "truncate", "other"};
  const ScriptData& data = script.data();
  std::string out;
  for (const StatementRecord& s : data.statements) {
    out += kKinds[static_cast<int>(s.kind)];
    out += ' ';
    out += std::to_string(data.tokens[s.first_token].begin);
    out += ' ';
    out += std::to_string(data.tokens[s.last_token].end);
    out += '\n';
  }
  return out;
}

std::vector<std::string_view> statement_keywords(StatementTableKind table) {
  std::vector<std::string_view> out;
  // Every keyword id between KW_NONE and KW_COUNT_ is tried, so the output follows the keyword
  // enum's order, not the order of the parser's table.
  for (int k = KW_NONE + 1; k < KW_COUNT_; ++k) {
    const Kw kw = static_cast<Kw>(k);
    if (Parser::dispatches(kw, table == StatementTableKind::Batch))
      out.push_back(keyword_info(kw).text);
  }
  return out;
}

}  // namespace sqlkit
