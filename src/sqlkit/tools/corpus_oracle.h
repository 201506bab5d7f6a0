// Relation agreement with PostgreSQL's lists (X.relations.json beside each corpus file
// postgres/X.sql). Header-only so that sqlkit_corpus and the ratchet test judge a file the same
// way.
//
// A file agrees when every name PostgreSQL lists in a role that names a table is among the names
// the library hands over, and every name it hands over is among all names PostgreSQL lists; both as
// multisets of quote-free, lower-case, at most three-part names.

#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sqlkit/script.h"

namespace sqlkit::corpus_oracle {

// A tiny reader for the lists: {"statements":[{"offset":S,"relations":[{"name":N,"role":R,
// "offset":O}]}]}; only the string values of "name" and "role" matter here.
inline bool read_json_string(std::string_view text, std::size_t& i, std::string& out) {
  out.clear();
  if (i >= text.size() || text[i] != '"') return false;
  for (++i; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      ++i;
      return true;
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          if (i + 4 >= text.size()) return false;
          const unsigned code =
              static_cast<unsigned>(std::stoul(std::string(text.substr(i + 1, 4)), nullptr, 16));
          i += 4;
          if (code < 0x80) {
            out.push_back(static_cast<char>(code));
          } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
          } else {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
          }
          break;
        }
        default:
          out.push_back(e);
          break;
      }
      continue;
    }
    out.push_back(c);
  }
  return false;
}

struct OracleRelation {
  std::string name;
  std::string role;
};

inline std::vector<OracleRelation> read_oracle(std::string_view json) {
  std::vector<OracleRelation> out;
  std::size_t i = 0;
  const std::string_view key = "\"name\":";
  while ((i = json.find(key, i)) != std::string_view::npos) {
    i += key.size();
    OracleRelation r;
    if (!read_json_string(json, i, r.name)) break;
    const std::size_t role_at = json.find("\"role\":", i);
    if (role_at == std::string_view::npos) break;
    i = role_at + 7;
    if (!read_json_string(json, i, r.role)) break;
    out.push_back(std::move(r));
  }
  return out;
}

inline char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The last three parts, joined by '.'.
inline std::string last_three(const std::vector<std::string>& parts) {
  std::string out;
  const std::size_t from = parts.size() > 3 ? parts.size() - 3 : 0;
  for (std::size_t i = from; i < parts.size(); ++i) {
    if (i > from) out.push_back('.');
    out += parts[i];
  }
  return out;
}

// PostgreSQL lists names as written: quotes stripped, lower case, the last three parts.
inline std::string normalize_name(std::string_view written) {
  std::vector<std::string> parts(1);
  char quote = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const char c = written[i];
    if (quote) {
      if (c != quote) {
        parts.back().push_back(c);
      } else if (i + 1 < written.size() && written[i + 1] == quote) {
        parts.back().push_back(c);
        ++i;
      } else {
        quote = 0;
      }
      continue;
    }
    if (c == '"' || c == '`') {
      quote = c;
    } else if (c == '.') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  for (std::string& p : parts)
    for (char& c : p) c = ascii_lower(c);
  return last_three(parts);
}

// The roles whose names the library must report: every field of the raw tree that holds a table,
// and of the fields that hold several kinds of object the table kinds. Sequences, indexes,
// composite types, constraints (SET CONSTRAINTS) and publications are other objects.
inline bool required_role(std::string_view role) {
  static constexpr std::string_view kFields[] = {"from",
                                                 "InsertStmt.relation",
                                                 "UpdateStmt.relation",
                                                 "DeleteStmt.relation",
                                                 "DeleteStmt.usingClause",
                                                 "MergeStmt.relation",
                                                 "MergeStmt.sourceRelation",
                                                 "CreateStmt.relation",
                                                 "CreateStmt.inhRelations",
                                                 "CreateForeignTableStmt.relation",
                                                 "CreateForeignTableStmt.inhRelations",
                                                 "TableLikeClause.relation",
                                                 "Constraint.pktable",
                                                 "IntoClause.rel",
                                                 "ViewStmt.view",
                                                 "IndexStmt.relation",
                                                 "TruncateStmt.relations",
                                                 "CopyStmt.relation",
                                                 "LockStmt.relations",
                                                 "ClusterStmt.relation",
                                                 "CreatePolicyStmt.table",
                                                 "AlterPolicyStmt.table",
                                                 "RuleStmt.relation",
                                                 "CreateTrigStmt.relation",
                                                 "CreateTrigStmt.constrrel",
                                                 "RefreshMatViewStmt.relation",
                                                 "CreateStatsStmt.relations",
                                                 "AlterTableCmd.def",
                                                 "AlterTableStmt.relation",
                                                 "RenameStmt.relation",
                                                 "AlterObjectSchemaStmt.relation",
                                                 "ReindexStmt.relation",
                                                 "GrantStmt.objects",
                                                 "PartitionCmd.name",
                                                 "VacuumStmt.rels"};
  const std::size_t colon = role.find(':');
  const std::string_view field = role.substr(0, colon);
  bool table_field = false;
  for (std::string_view f : kFields)
    if (f == field) table_field = true;
  if (!table_field || colon == std::string_view::npos) return table_field;
  const std::string_view kind = role.substr(colon + 1);
  return kind != "index" && kind != "sequence" && kind != "type" && kind != "attribute";
}

// Roles whose names PostgreSQL writes as plain strings (COMMENT ON): it lists none of them.
inline bool unlisted_role(RelationRole role) {
  return role == RelationRole::Comment;
}

// Multiset inclusion a ⊆ b; appends " name(count)" to `missing` for what a has beyond b.
inline bool included(const std::map<std::string, int>& a, const std::map<std::string, int>& b,
                     std::string& missing) {
  bool ok = true;
  for (const auto& [name, count] : a) {
    const auto it = b.find(name);
    const int have = it == b.end() ? 0 : it->second;
    if (have < count) {
      ok = false;
      missing += " " + name + "(" + std::to_string(count - have) + ")";
    }
  }
  return ok;
}

// Empty when the parsed script agrees with PostgreSQL's list `json`; otherwise
// "missing: a(1) extra: b(2)", what PostgreSQL requires and was not handed over, and what was
// handed over that PostgreSQL does not list.
inline std::string disagreement(Script& script, std::string_view json) {
  std::map<std::string, int> required, all, handed;
  for (const OracleRelation& r : read_oracle(json)) {
    const std::string n = normalize_name(r.name);
    ++all[n];
    if (required_role(r.role)) ++required[n];
  }
  visit_relations(script, [&](RelationRef& ref) {
    // PostgreSQL reads no function body written as a string.
    if (ref.kind != RelationKind::TableFunction && !ref.in_routine_body &&
        !unlisted_role(ref.role)) {
      std::vector<std::string> parts;  // unquoted already
      for (const auto& p : ref.name.parts) {
        std::string v;
        for (char c : p.value) v.push_back(ascii_lower(c));
        parts.push_back(std::move(v));
      }
      ++handed[last_three(parts)];
    }
    return VisitControl::Continue;
  });
  std::string missing, extra;
  const bool ok1 = included(required, handed, missing);
  const bool ok2 = included(handed, all, extra);
  if (ok1 && ok2) return {};
  return "missing:" + missing + " extra:" + extra;
}

}  // namespace sqlkit::corpus_oracle
