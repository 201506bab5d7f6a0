// The relation visitor and the lossless printer: names are materialized from their tokens, a
// changed name becomes a replacement text, and printing copies the source around replacements.

#include <string>
#include <string_view>
#include <vector>

#include "script_data.h"
#include "sqlkit/object_name.h"
#include "sqlkit/script.h"

namespace sqlkit {

std::string to_sql(const ObjectName& name) {
  std::string out;
  for (std::size_t i = 0; i < name.parts.size(); ++i) {
    const IdentPart& part = name.parts[i];
    const bool joined =
        i > 0 && part.shares_quotes && part.quote != 0 && part.quote == name.parts[i - 1].quote;
    const char close = part.quote == '[' ? ']' : part.quote;
    if (joined) out.pop_back();  // reopen the quotes the previous part closed
    if (i > 0) out.push_back('.');
    if (part.quote == 0) {
      out += part.value;
      continue;
    }
    if (!joined) out.push_back(part.quote);
    for (char c : part.value) {
      out.push_back(c);
      if (c == close) out.push_back(c);
    }
    out.push_back(close);
  }
  return out;
}

namespace {

// `proj.ds.t` names three parts; each keeps the quote and says it shares it with its neighbour.
void split_quoted_path(const IdentPart& quoted, ObjectName& name) {
  std::string_view rest = quoted.value;
  bool first = true;
  for (;;) {
    const std::size_t dot = rest.find('.');
    IdentPart part{std::string(rest.substr(0, dot)), quoted.quote, !first};
    name.parts.push_back(std::move(part));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
    first = false;
  }
}

ObjectName materialize(const ScriptData& data, const RelationRecord& rec) {
  const std::vector<Token>& tokens = data.tokens_of(rec);
  ObjectName name;
  if (tokens[rec.last_token].kind == TokenKind::RParen) {  // IDENTIFIER('db.s.t'): the string's
    const std::string_view text = data.text(tokens[rec.last_token - 1]);  // parts, bare
    split_quoted_path(IdentPart{std::string(text.substr(1, text.size() - 2)), 0, false}, name);
    return name;
  }
  std::uint32_t i = rec.first_token;
  while (i <= rec.last_token) {
    if (tokens[i].kind == TokenKind::Dot) {
      // a..b: an empty part between two dots
      if (i + 1 <= rec.last_token && tokens[i + 1].kind == TokenKind::Dot)
        name.parts.push_back(IdentPart{});
      ++i;
      continue;
    }
    std::uint32_t j = i;
    while (j + 1 <= rec.last_token && tokens[j + 1].kind != TokenKind::Dot) ++j;
    const Token& first = tokens[i];
    IdentPart part;
    if (i == j && first.kind == TokenKind::QuotedIdent) {
      const std::string_view text = data.text(first);
      part.quote = text[0] == 'U' || text[0] == 'u' ? '"' : text[0];
      part.value = unquote_identifier(text);
      if (data.dialect != nullptr && data.dialect->quoted_name_paths) {
        split_quoted_path(part, name);
        i = j + 1;
        continue;
      }
    } else {
      part.value = std::string(data.source.substr(first.begin, tokens[j].end - first.begin));
      for (std::uint32_t k = i; k <= j; ++k)
        if ((tokens[k].flags & TF_PLACEHOLDER) != 0) part.placeholder = true;
    }
    name.parts.push_back(std::move(part));
    i = j + 1;
  }
  return name;
}

// A replacement inside a body in single quotes: each level of quoting escapes its quotes, by
// doubling them or, where the dialect knows no '' (BigQuery), with backslashes. A {{ template }}
// is rendered before the SQL is ever read, so its text stays as written at every level.
void append_quoted(std::string& out, std::string_view text, unsigned levels, bool backslashes) {
  if (levels == 0 || text.find('\'') == std::string_view::npos) {
    out += text;
    return;
  }
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      const std::size_t close = text.find("}}", i + 2);
      if (close != std::string_view::npos) {
        escaped.append(text.substr(i, close + 2 - i));
        i = close + 1;
        continue;
      }
    }
    if (backslashes && (c == '\'' || c == '\\')) escaped.push_back('\\');
    escaped.push_back(c);
    if (!backslashes && c == '\'') escaped.push_back(c);
  }
  // no quote outside a template: no level has one to escape
  if (escaped.size() == text.size()) {
    out += text;
    return;
  }
  append_quoted(out, escaped, levels - 1, backslashes);
}

}  // namespace

void visit_relations(Script& script, const std::function<VisitControl(RelationRef&)>& hook) {
  ScriptData& data = script.data();
  data.replacements.resize(data.relations.size());
  for (std::size_t r = 0; r < data.relations.size(); ++r) {
    const RelationRecord& rec = data.relations[r];
    const std::vector<Token>& tokens = data.tokens_of(rec);
    RelationRef ref{materialize(data, rec),
                    rec.role,
                    rec.kind,
                    rec.names_cte,
                    tokens[rec.first_token].begin,
                    tokens[rec.last_token].end,
                    rec.in_body};
    const ObjectName original = ref.name;
    const VisitControl control = hook(ref);
    if (!(ref.name == original)) data.replacements[r] = to_sql(ref.name);
    if (control == VisitControl::Stop) break;
  }
}

std::string print(const Script& script) {
  const ScriptData& data = script.data();
  std::string out;
  out.reserve(data.source.size());
  std::size_t copied = 0;
  for (std::size_t r = 0; r < data.replacements.size(); ++r) {
    if (!data.replacements[r]) continue;
    const RelationRecord& rec = data.relations[r];
    const std::vector<Token>& tokens = data.tokens_of(rec);
    const std::uint32_t begin = tokens[rec.first_token].begin;
    const std::uint32_t end = tokens[rec.last_token].end;
    if (begin < copied) continue;
    out.append(data.source.substr(copied, begin - copied));
    append_quoted(out, *data.replacements[r], rec.quote_doublings, rec.backslash_quotes);
    copied = end;
  }
  out.append(data.source.substr(copied));
  return out;
}

}  // namespace sqlkit
