#pragma once
// Parsing a whole SQL text, visiting its relation names and printing it back losslessly.
//
//   auto script = sqlkit::parse(text, sqlkit::dialect(sqlkit::DialectKind::MsSql));
//   if (!script) report(script.error().message);
//   sqlkit::visit_relations(*script, [](sqlkit::RelationRef& ref) { ...; return Continue; });
//   std::string out = sqlkit::print(*script);  // the source with the changed names substituted

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sqlkit/dialect.h"
#include "sqlkit/expected.h"
#include "sqlkit/object_name.h"

namespace sqlkit {

// Where a relation name stands.
enum class RelationRole : std::uint8_t {
  From,          // FROM item or JOIN operand, wherever the clause stands (also UPDATE ... FROM)
  InsertTarget,  // INSERT INTO t, REPLACE INTO t
  UpdateTarget,
  DeleteTarget,
  DeleteUsing,  // DELETE ... USING t, and the second FROM of SQL Server's DELETE
  MergeTarget,
  MergeSource,
  CreateTable,  // CREATE TABLE t, CREATE TABLE t AS ...
  SelectInto,   // SELECT ... INTO t
  CreateIndex,  // the table after ON
  AlterTable,
  AlterView,
  Truncate,
  Analyze,
  Policy,       // the table after ON in CREATE POLICY / ALTER POLICY
  CreateView,   // CREATE [MATERIALIZED] VIEW v
  References,   // REFERENCES t of a foreign key
  TableSource,  // LIKE / INHERITS / PARTITION OF / CLONE / COPY t of CREATE TABLE
  Trigger,      // the table after ON in CREATE TRIGGER, or TO in CREATE RULE
  Grant,        // GRANT / REVOKE ... ON [TABLE] t
  Comment,      // COMMENT ON TABLE | VIEW | COLUMN t[.c]
  Lock,         // LOCK TABLE(S) t, HANDLER t
  Load,         // COPY t, COPY INTO t, LOAD DATA ... INTO TABLE t
  Maintenance,  // CLUSTER, REINDEX, REFRESH, VACUUM, CHECK/OPTIMIZE/REPAIR TABLE, statistics
  Describe,     // DESCRIBE / SUMMARIZE t
  Synonym,      // the table a synonym stands for: CREATE SYNONYM s FOR t
};

// What kind of object the name denotes, as far as the text tells.
enum class RelationKind : std::uint8_t {
  Table,          // an ordinary (possibly qualified) name
  TempTable,      // #t or ##t in SQL Server
  TableVariable,  // @t in SQL Server
  TableFunction,  // FROM f(1)
};

// One relation name handed to the visitor's hook. The hook may rewrite `name`; the printer then
// writes the new name (see to_sql) in place of the source text of the old one.
struct RelationRef {
  ObjectName name;
  RelationRole role;
  RelationKind kind;
  bool names_cte;       // a one-part name that refers to a common table expression in scope
  std::uint32_t begin;  // byte offsets of the name in the source
  std::uint32_t end;
  // Read from a routine body or dynamic SQL written as a string literal ('...' or $$...$$); the
  // printer keeps the string's quoting (a quote of a new name is escaped inside '...', a
  // {{ template }} never is: dbt renders it before the SQL is read).
  bool in_routine_body = false;
};

struct ParseError {
  // "Expected: an expression, found: FROM at Line: 3, Column: 8"
  std::string message;
  std::uint32_t offset = 0;  // byte offset of the fault
  std::uint32_t line = 0;    // 1-based
  std::uint32_t column = 0;  // 1-based, in characters
};

// A statement the parser could not read; its text is left byte for byte as it was.
struct SkippedStatement {
  std::uint32_t begin = 0;  // byte offsets of its text
  std::uint32_t end = 0;
  ParseError error;
};

struct ParseOptions {
  // Skip a statement that cannot be read, up to the next statement boundary (';', GO, a client
  // delimiter or line, and where ';' is optional a line that starts a statement), and read the
  // rest of the text. An unterminated string or comment skips the rest of the text from the
  // statement it is in. Without it the first fault fails the whole text.
  bool skip_unreadable_statements = false;
};

class ScriptData;  // the flat tokens, nodes and relations of one parsed text

// One parsed text. It refers to the source text given to parse, which must outlive it.
class Script {
 public:
  explicit Script(std::unique_ptr<ScriptData> data);
  Script(Script&&) noexcept;
  Script& operator=(Script&&) noexcept;
  ~Script();

  std::string_view source() const;
  std::size_t statement_count() const;
  // The statements skipped under ParseOptions::skip_unreadable_statements, in source order.
  const std::vector<SkippedStatement>& skipped_statements() const;
  ScriptData& data() { return *data_; }
  const ScriptData& data() const { return *data_; }

 private:
  std::unique_ptr<ScriptData> data_;
};

// Parses the whole text. Any byte sequence is accepted as input without undefined behaviour; text
// that is not SQL of the dialect gives one ParseError. dbt templates ({{ }}, {% %}, {# #}) are read
// in every dialect.
Expected<Script, ParseError> parse(std::string_view source, const Dialect& dialect,
                                   const ParseOptions& options = {});

enum class VisitControl { Continue, Stop };

// Hands every relation name to `hook`, in source order. Names written as dbt templates are not
// handed over. A name the hook changes becomes an edit of the script.
void visit_relations(Script& script, const std::function<VisitControl(RelationRef&)>& hook);

// The source text with every changed name substituted; nothing else differs, byte for byte.
std::string print(const Script& script);

}  // namespace sqlkit
