// The relation visitor and the lossless printer: names are materialized from their tokens, a
// changed name becomes a replacement text, and printing copies the source around replacements.

#include <string>

#include "script_data.h"
#include "sqlkit/object_name.h"
#include "sqlkit/script.h"

namespace sqlkit {

std::string to_sql(const ObjectName& name) {
  std::string out;
  for (std::size_t i = 0; i < name.parts.size(); ++i) {
    if (i > 0) out.push_back('.');
    const IdentPart& part = name.parts[i];
    if (part.quote == 0) {
      out += part.value;
      continue;
    }
    const char close = part.quote == '[' ? ']' : part.quote;
    out.push_back(part.quote);
    for (char c : part.value) {
      out.push_back(c);
      if (c == close) out.push_back(c);
    }
    out.push_back(close);
  }
  return out;
}

namespace {

ObjectName materialize(const ScriptData& data, const RelationRecord& rec) {
  ObjectName name;
  std::uint32_t i = rec.first_token;
  while (i <= rec.last_token) {
    if (data.tokens[i].kind == TokenKind::Dot) {
      // a..b: an empty part between two dots
      if (i + 1 <= rec.last_token && data.tokens[i + 1].kind == TokenKind::Dot)
        name.parts.push_back(IdentPart{});
      ++i;
      continue;
    }
    std::uint32_t j = i;
    while (j + 1 <= rec.last_token && data.tokens[j + 1].kind != TokenKind::Dot) ++j;
    const Token& first = data.tokens[i];
    IdentPart part;
    if (i == j && first.kind == TokenKind::QuotedIdent) {
      const std::string_view text = data.text(first);
      part.quote = text[0] == 'U' || text[0] == 'u' ? '"' : text[0];
      part.value = unquote_identifier(text);
    } else {
      part.value = std::string(data.source.substr(first.begin, data.tokens[j].end - first.begin));
    }
    name.parts.push_back(std::move(part));
    i = j + 1;
  }
  return name;
}

}  // namespace

void visit_relations(Script& script, const std::function<VisitControl(RelationRef&)>& hook) {
  ScriptData& data = script.data();
  data.replacements.resize(data.relations.size());
  for (std::size_t r = 0; r < data.relations.size(); ++r) {
    const RelationRecord& rec = data.relations[r];
    RelationRef ref{materialize(data, rec),
                    rec.role,
                    rec.kind,
                    rec.names_cte,
                    data.tokens[rec.first_token].begin,
                    data.tokens[rec.last_token].end};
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
    const std::uint32_t begin = data.tokens[rec.first_token].begin;
    const std::uint32_t end = data.tokens[rec.last_token].end;
    if (begin < copied) continue;
    out.append(data.source.substr(copied, begin - copied));
    out += *data.replacements[r];
    copied = end;
  }
  out.append(data.source.substr(copied));
  return out;
}

}  // namespace sqlkit
