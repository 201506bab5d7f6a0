// T-SQL's procedural statements: EXEC, DECLARE, SET, blocks (BEGIN ... END, TRY / CATCH),
// transactions, cursors, PRINT, RAISERROR, THROW, RETURN, GOTO, WAITFOR, REVERT.
//
// A batch is read as a flat run of statements: IF, WHILE and ELSE read their condition and leave
// the statement they govern to the next round, BEGIN and END only count blocks. A procedure body
// is therefore parsed statement by statement like any script, and every fault keeps its own
// position. Block counts must come out even at the end of each batch.

#include "parser.h"

namespace sqlkit {
namespace {

// Assignment operators of SET and SELECT: = += -= *= /= %= &= |= ^=
bool is_compound_operator(TokenKind k) {
  switch (k) {
    case TokenKind::Plus:
    case TokenKind::Minus:
    case TokenKind::Star:
    case TokenKind::Slash:
    case TokenKind::Percent:
    case TokenKind::Ampersand:
    case TokenKind::Pipe:
    case TokenKind::Caret:
      return true;
    default:
      return false;
  }
}

}  // namespace

// SQL Server's statement handlers, consulted before the common table of parser.cpp.
struct TsqlStatementTable {
  static constexpr StatementRule kRules[] = {
      {KW_EXEC, &Parser::parse_exec},
      {KW_EXECUTE, &Parser::parse_exec},
      {KW_DECLARE, &Parser::parse_tsql_declare},
      {KW_SET, &Parser::parse_tsql_set},
      {KW_BEGIN, &Parser::parse_tsql_begin},
      {KW_IF, &Parser::parse_tsql_condition},
      {KW_WHILE, &Parser::parse_tsql_condition},
      {KW_ELSE, &Parser::parse_tsql_else},
      {KW_END, &Parser::parse_tsql_end},
      {KW_COMMIT, &Parser::parse_commit_or_rollback},
      {KW_ROLLBACK, &Parser::parse_commit_or_rollback},
      {KW_SAVE, &Parser::parse_save_transaction},
      {KW_PRINT, &Parser::parse_print},
      {KW_THROW, &Parser::parse_throw},
      {KW_RAISERROR, &Parser::parse_raiserror},
      {KW_RETURN, &Parser::parse_tsql_return},
      {KW_GOTO, &Parser::parse_goto},
      {KW_BREAK, &Parser::parse_loop_jump},
      {KW_CONTINUE, &Parser::parse_loop_jump},
      {KW_OPEN, &Parser::parse_open_or_close},
      {KW_CLOSE, &Parser::parse_open_or_close},
      {KW_DEALLOCATE, &Parser::parse_deallocate},
      {KW_FETCH, &Parser::parse_fetch},
      {KW_WAITFOR, &Parser::parse_waitfor},
      {KW_UPDATE, &Parser::parse_tsql_update},
      {KW_BULK, &Parser::parse_bulk_insert},
      {KW_REVERT, &Parser::parse_revert},
      {KW_DISABLE, &Parser::parse_trigger_switch},
      {KW_ENABLE, &Parser::parse_trigger_switch},
      {KW_SEND, &Parser::parse_loose_statement},
      {KW_RECEIVE, &Parser::parse_loose_statement},
      {KW_GET, &Parser::parse_loose_statement},   // GET CONVERSATION GROUP @g FROM queue
      {KW_MOVE, &Parser::parse_loose_statement},  // MOVE CONVERSATION @h TO @group
      {KW_READTEXT, &Parser::parse_loose_statement},
      {KW_WRITETEXT, &Parser::parse_loose_statement},
      {KW_UPDATETEXT, &Parser::parse_loose_statement},
      {KW_ADD, &Parser::parse_add_signature},
      {KW_COPY, &Parser::parse_tsql_copy},
      {KW_RENAME, &Parser::parse_rename},  // RENAME OBJECT t TO u (Azure Synapse)
  };
  static const StatementIndex kByKeyword;
};

constexpr StatementIndex TsqlStatementTable::kByKeyword =
    index_statements(TsqlStatementTable::kRules);

// The handler of a T-SQL statement keyword, nullptr where the common table decides.
Parser::StatementFn Parser::tsql_statement(Kw k) {
  return TsqlStatementTable::kByKeyword[k];
}

// ---------------------------------------------------------------------------------------------
// Batches and the statements IF, WHILE and ELSE govern

// A batch may open with a procedure name and its arguments, without EXEC.
bool Parser::at_batch_start() const {
  return pos_ == 0 || toks_[pos_ - 1].kind == TokenKind::BatchSeparator ||
         toks_[pos_ - 1].kind == TokenKind::ClientCommand;
}

// Blocks opened in a batch must be closed before GO or the end of the text, and IF, ELSE and
// WHILE must have their statement.
bool Parser::close_batch() {
  in_trigger_body_ = false;
  if (pos_ == governed_at_) return fail("a statement");
  if (block_depth_ > 0) return fail("END");
  return true;
}

// The statement that follows belongs to the one just read (IF c, ELSE, a routine's AS): it is
// read as the next statement, and it must be there.
bool Parser::govern_next_statement() {
  governed_at_ = pos_;
  no_terminator_ = true;
  return true;
}

// IF condition | WHILE condition
bool Parser::parse_tsql_condition() {
  advance();
  SQLKIT_TRY(parse_expr());
  return govern_next_statement();
}

// ELSE: not right after IF c, whose own statement is missing then
bool Parser::parse_tsql_else() {
  if (pos_ == governed_at_) return fail("a statement");
  advance();
  return govern_next_statement();
}

// ---------------------------------------------------------------------------------------------
// Procedure, function and trigger headers

// CREATE / ALTER / CREATE OR ALTER {PROCEDURE | FUNCTION | TRIGGER} header, up to its body. The
// body is the statements that follow, to the end of the batch.
bool Parser::parse_tsql_routine() {
  const Kw k = tok().keyword;
  advance();
  if (k == KW_TRIGGER) return parse_trigger_header();
  if (k == KW_FUNCTION) return parse_tsql_function();
  return parse_tsql_procedure();
}

// {name | #temp} [;number] [(]@param, ...[)] [WITH options] [FOR REPLICATION] AS
bool Parser::parse_tsql_procedure() {
  if (!accept(TokenKind::TempName)) SQLKIT_TRY(parse_object_name("a routine name"));
  accept_procedure_number();
  SQLKIT_TRY(parse_tsql_parameters());
  SQLKIT_TRY(parse_routine_options());
  if (at(KW_FOR) && peek(1, KW_REPLICATION)) pos_ += 2;
  if (!accept(KW_AS)) return fail("AS");
  return open_tsql_routine_body();
}

// name (@param, ...) RETURNS {type | TABLE | @t TABLE (columns)} [WITH options] {AS | BEGIN |
// RETURN}
bool Parser::parse_tsql_function() {
  SQLKIT_TRY(parse_object_name("a routine name"));
  if (!at(TokenKind::LParen)) return fail("(");
  SQLKIT_TRY(parse_tsql_parameters());
  SQLKIT_TRY(expect(KW_RETURNS));
  SQLKIT_TRY(parse_tsql_function_result());
  SQLKIT_TRY(parse_routine_options());
  if (!accept(KW_AS) && !at(KW_BEGIN) && !at(KW_RETURN)) return fail("AS");
  return open_tsql_routine_body();
}

// ;number after a procedure name: p;2, one of a group of numbered procedures
void Parser::accept_procedure_number() {
  if (at(TokenKind::Semicolon) && peek(1, TokenKind::Number) && !(tok(1).flags & TF_SPACE_BEFORE))
    pos_ += 2;
}

// [(] @param, ... [)]: a procedure may list its parameters without parentheses
bool Parser::parse_tsql_parameters() {
  const bool parens = accept(TokenKind::LParen);
  while (at(TokenKind::Variable)) {
    SQLKIT_TRY(parse_routine_parameter());
    if (!accept(TokenKind::Comma)) break;
  }
  return !parens || expect(TokenKind::RParen);
}

// @name [AS] type [VARYING] [NULL | NOT NULL] [= default] [OUT | OUTPUT] [READONLY]
bool Parser::parse_routine_parameter() {
  SQLKIT_TRY(expect(TokenKind::Variable));
  accept(KW_AS);
  SQLKIT_TRY(parse_type());
  accept(KW_VARYING);
  if (at(KW_NOT) && peek(1, KW_NULL)) pos_ += 2;
  accept(KW_NULL);
  if (accept(TokenKind::Eq)) SQLKIT_TRY(parse_expr());
  accept_output_mark();
  accept(KW_READONLY);
  return true;
}

// [OUTPUT | OUT] after a parameter or an argument
void Parser::accept_output_mark() {
  if (!accept(KW_OUTPUT)) accept(KW_OUT);
}

// RETURNS type | TABLE (inline) | @t TABLE (columns) (multi-statement)
bool Parser::parse_tsql_function_result() {
  if (accept(TokenKind::Variable)) {
    SQLKIT_TRY(expect(KW_TABLE));
    return parse_table_variable_columns();
  }
  return accept(KW_TABLE) || parse_type();
}

// WITH option, ...
bool Parser::parse_routine_options() {
  if (!accept(KW_WITH)) return true;
  do {
    SQLKIT_TRY(parse_routine_option());
  } while (accept(TokenKind::Comma));
  return true;
}

// EXECUTE AS {CALLER | SELF | OWNER | 'user'} | name = value | {RETURNS NULL | CALLED} ON NULL
// INPUT | RECOMPILE, ENCRYPTION, SCHEMABINDING, NATIVE_COMPILATION, ...
bool Parser::parse_routine_option() {
  if (accept(KW_EXECUTE) || accept(KW_EXEC)) {
    SQLKIT_TRY(expect(KW_AS));
    return accept(TokenKind::String) || parse_ident_or_keyword();
  }
  if (at(TokenKind::Word) && peek(1, TokenKind::Eq)) {
    pos_ += 2;  // INLINE = OFF
    return parse_ident_or_keyword();
  }
  if (accept(KW_RETURNS)) {
    SQLKIT_TRY(expect(KW_NULL));
    return parse_on_null_input();
  }
  if (accept(KW_CALLED)) return parse_on_null_input();
  return parse_ident_or_keyword();
}

// ON NULL INPUT, after RETURNS NULL or CALLED
bool Parser::parse_on_null_input() {
  SQLKIT_TRY(expect(KW_ON));
  SQLKIT_TRY(expect(KW_NULL));
  return expect(KW_INPUT);
}

// AS EXTERNAL NAME assembly.class.method, or the body: the statements to the end of the batch
bool Parser::open_tsql_routine_body() {
  if (at(KW_EXTERNAL)) return parse_loose_tail();
  return govern_next_statement();
}

// name ON target [WITH options] {FOR | AFTER | INSTEAD OF} events [WITH APPEND]
// [NOT FOR REPLICATION] AS
bool Parser::parse_trigger_header() {
  SQLKIT_TRY(parse_object_name("a trigger name"));
  SQLKIT_TRY(expect(KW_ON));
  SQLKIT_TRY(parse_trigger_target());
  SQLKIT_TRY(parse_routine_options());
  if (accept(KW_INSTEAD)) {
    SQLKIT_TRY(expect(KW_OF));
  } else if (!accept(KW_FOR) && !accept(KW_AFTER)) {
    return fail("FOR, AFTER or INSTEAD OF");
  }
  do {  // INSERT, UPDATE; CREATE_TABLE, LOGON, DDL_..._EVENTS
    SQLKIT_TRY(parse_ident_or_keyword());
  } while (accept(TokenKind::Comma));
  if (at(KW_WITH) && peek(1, KW_APPEND)) pos_ += 2;
  if (at(KW_NOT) && peek(1, KW_FOR) && peek(2, KW_REPLICATION)) pos_ += 3;
  SQLKIT_TRY(expect(KW_AS));
  in_trigger_body_ = true;  // the body runs to the end of the batch
  return govern_next_statement();
}

// table | DATABASE | ALL SERVER
bool Parser::parse_trigger_target() {
  if (accept(KW_ALL)) return expect(KW_SERVER);
  return accept(KW_DATABASE) || parse_relation(RelationRole::Trigger, "a table name");
}

// ---------------------------------------------------------------------------------------------
// Statements around DML and security

// ADD [COUNTER] SIGNATURE TO module BY CERTIFICATE c | ASYMMETRIC KEY k [WITH ...], ...: the
// module is a routine, no table
bool Parser::parse_add_signature() {
  if (!peek(peek(1, KW_COUNTER) ? 2 : 1, KW_SIGNATURE)) return fail("a statement");
  return parse_loose_statement();
}

// COPY INTO t [(columns)] FROM 'location', ... [WITH (options)]: Azure Synapse's bulk load fills t
bool Parser::parse_tsql_copy() {
  if (!peek(1, KW_INTO)) return fail("a statement");
  pos_ += 2;
  statement_kind_ = StatementKind::Insert;
  SQLKIT_TRY(parse_relation(RelationRole::InsertTarget));
  return parse_loose_tail();
}

// REVERT [WITH COOKIE = @cookie]
bool Parser::parse_revert() {
  advance();
  if (!accept(KW_WITH)) return true;
  SQLKIT_TRY(expect(KW_COOKIE));
  SQLKIT_TRY(expect(TokenKind::Eq));
  return expect(TokenKind::Variable);
}

// {DISABLE | ENABLE} TRIGGER {names | ALL} ON {t | DATABASE | ALL SERVER}
bool Parser::parse_trigger_switch() {
  advance();
  SQLKIT_TRY(expect(KW_TRIGGER));
  while (!at_statement_end() && !at(KW_ON) && !tail_stops_here()) advance();
  if (accept(KW_ON) && !at(KW_DATABASE) && !at(KW_ALL))
    SQLKIT_TRY(parse_relation(RelationRole::Trigger, "a table name"));
  return parse_loose_tail();
}

// BULK INSERT t FROM 'file' [WITH (options)]: the table is written to, like INSERT's.
bool Parser::parse_bulk_insert() {
  advance();
  SQLKIT_TRY(expect(KW_INSERT));
  SQLKIT_TRY(parse_relation(RelationRole::InsertTarget));
  SQLKIT_TRY(expect(KW_FROM));
  SQLKIT_TRY(parse_expr());
  return !accept(KW_WITH) || parse_parenthesized();
}

// UPDATE STATISTICS t [index | (statistics, ...)] [WITH options]; otherwise the DML statement.
bool Parser::parse_tsql_update() {
  if (!peek(1, KW_STATISTICS)) return parse_update();
  pos_ += 2;
  SQLKIT_TRY(parse_relation(RelationRole::Maintenance, "a table name"));
  return parse_loose_tail();
}

// ---------------------------------------------------------------------------------------------
// EXEC

// EXECUTE AS {CALLER | SELF | OWNER | LOGIN = 'l' | USER = 'u'} (impersonation);
// EXEC (string ...) ...; EXEC [@rc =] procedure ...
bool Parser::parse_exec() {
  advance();
  if (at(KW_AS)) return parse_loose_tail();
  if (at(TokenKind::LParen)) return parse_exec_string();
  accept_variable_eq();  // the return status
  return parse_exec_call();
}

// @name = before a procedure's argument, or before the procedure (its return status)
void Parser::accept_variable_eq() {
  if (at(TokenKind::Variable) && peek(1, TokenKind::Eq)) pos_ += 2;
}

// (string [+ ...] [, @arg [OUTPUT], ...]) [AS {USER | LOGIN} = 'name'] [AT [DATA_SOURCE] server]
bool Parser::parse_exec_string() {
  advance();
  // one literal is constant SQL; text built with + or run on a linked server (AT) is not read
  const std::uint32_t text = at(TokenKind::String) && peek(1, TokenKind::RParen) ? pos_ : 0;
  do {
    SQLKIT_TRY(parse_expr());
    accept_output_mark();
  } while (accept(TokenKind::Comma));
  SQLKIT_TRY(expect(TokenKind::RParen));
  if (accept(KW_AS)) {
    SQLKIT_TRY(parse_ident_or_keyword());
    SQLKIT_TRY(expect(TokenKind::Eq));
    SQLKIT_TRY(parse_expr());
  }
  if (!accept(KW_AT)) return text == 0 || parse_dynamic_sql(text);
  accept(KW_DATA_SOURCE);
  return parse_ident("a linked server");
}

// procedure [;number] [arguments] [WITH options]. The procedure is named, never handed over as
// a relation.
bool Parser::parse_exec_call() {
  const bool runs_sql = at_executesql();
  if (!accept(TokenKind::Variable) && !accept(TokenKind::TempName))
    SQLKIT_TRY(parse_object_name("a procedure name"));
  accept_procedure_number();
  std::uint32_t text = 0;
  if (runs_sql) {  // sp_executesql [@stmt =] N'...' [, params]: constant SQL when one literal
    const std::uint32_t at_text =
        pos_ + (at(TokenKind::Variable) && peek(1, TokenKind::Eq) ? 2 : 0);
    const bool literal = toks_[at_text].kind == TokenKind::String;
    const TokenKind after = literal ? toks_[at_text + 1].kind : TokenKind::Eof;
    if (literal &&
        (after == TokenKind::Comma || after == TokenKind::Semicolon || after == TokenKind::Eof ||
         after == TokenKind::BatchSeparator || toks_[at_text + 1].flags & TF_LINE_START))
      text = at_text;
  }
  if (at_exec_arguments()) SQLKIT_TRY(parse_exec_arguments());
  SQLKIT_TRY(parse_exec_options());
  return text == 0 || parse_dynamic_sql(text);
}

// Whether the procedure about to be named is sp_executesql, with or without its schema.
bool Parser::at_executesql() const {
  std::uint32_t i = pos_;
  while (is_ident(toks_[i]) && toks_[i + 1].kind == TokenKind::Dot) i += 2;
  return keyword_at(i, KW_SP_EXECUTESQL);
}

// Arguments follow unless the statement ends, WITH follows, or a statement starts (on its own
// line, or with a reserved word).
bool Parser::at_exec_arguments() const {
  return !at_statement_end() && !at(KW_WITH) &&
         !(at(TokenKind::Word) && starts_statement(0) && !at(KW_DEFAULT) &&
           (tok().flags & TF_LINE_START || is_reserved(tok().keyword, d_)));
}

// [@name =] {value | DEFAULT} [OUTPUT] [READONLY], ...
bool Parser::parse_exec_arguments() {
  do {
    accept_variable_eq();
    if (!accept(KW_DEFAULT)) SQLKIT_TRY(parse_expr());
    accept_output_mark();
    accept(KW_READONLY);
  } while (accept(TokenKind::Comma));
  return true;
}

// [WITH {RECOMPILE | RESULT SETS ...}, ...]
bool Parser::parse_exec_options() {
  if (!accept(KW_WITH)) return true;
  do {
    if (accept(KW_RESULT)) {
      SQLKIT_TRY(parse_result_sets());
    } else {
      SQLKIT_TRY(parse_ident_or_keyword());  // RECOMPILE
    }
  } while (accept(TokenKind::Comma));
  return true;
}

// SETS {NONE | UNDEFINED | (definitions)}, after RESULT
bool Parser::parse_result_sets() {
  SQLKIT_TRY(expect(KW_SETS));
  if (accept(KW_NONE_WORD) || accept(KW_UNDEFINED)) return true;
  return parse_parenthesized();
}

// ---------------------------------------------------------------------------------------------
// DECLARE

// DECLARE @v ..., ... | DECLARE name [INSENSITIVE] [SCROLL] CURSOR ...
bool Parser::parse_tsql_declare() {
  advance();
  if (!at(TokenKind::Variable)) return parse_declare_cursor();
  do {
    SQLKIT_TRY(parse_variable_declaration());
  } while (accept(TokenKind::Comma));
  return true;
}

// name [INSENSITIVE] [SCROLL] CURSOR [options] FOR query
bool Parser::parse_declare_cursor() {
  SQLKIT_TRY(parse_ident("a variable or cursor name"));
  while (!at(KW_CURSOR)) {
    if (!at(TokenKind::Word) || at(KW_FOR)) return fail("CURSOR");
    advance();  // INSENSITIVE, SCROLL
  }
  advance();
  return parse_cursor_definition();
}

// @v [AS] {type [= value] | TABLE (columns) | CURSOR}
bool Parser::parse_variable_declaration() {
  if (!accept(TokenKind::Variable)) return fail("a variable");
  accept(KW_AS);
  if (accept(KW_TABLE)) return parse_table_variable_columns();
  if (accept(KW_CURSOR)) return true;
  SQLKIT_TRY(parse_type());
  return !accept(TokenKind::Eq) || parse_expr();
}

// The column list of a table variable or a multi-statement function's result table.
bool Parser::parse_table_variable_columns() {
  SQLKIT_TRY(expect(TokenKind::LParen));
  while (true) {
    SQLKIT_TRY(parse_table_element());
    if (!accept(TokenKind::Comma)) break;
    if (at(TokenKind::RParen)) break;  // SQL Server accepts a trailing comma here
  }
  return expect(TokenKind::RParen);
}

// [LOCAL | GLOBAL | FORWARD_ONLY | SCROLL | STATIC | FAST_FORWARD | READ_ONLY ...] FOR query
// [FOR READ ONLY | FOR UPDATE [OF columns]]
bool Parser::parse_cursor_definition() {
  while (!at(KW_FOR)) {
    if (!at(TokenKind::Word) || at_statement_end()) return fail("FOR");
    advance();
  }
  advance();
  if (!at_query_start(0)) return fail("a query");
  SQLKIT_TRY(parse_query());
  if (!at(KW_FOR) || !peek(1, KW_READ)) return true;
  pos_ += 2;
  return expect(KW_ONLY);
}

// ---------------------------------------------------------------------------------------------
// SET

// SET @v ... | SET TRANSACTION ISOLATION LEVEL ... | SET IDENTITY_INSERT ... | SET option ...
bool Parser::parse_tsql_set() {
  advance();
  if (at(TokenKind::Variable)) return parse_set_variable();
  if (accept(KW_TRANSACTION)) return parse_isolation_level();
  if (accept(KW_IDENTITY_INSERT)) return parse_identity_insert();
  return parse_set_options();
}

// @v {= | += | -= | ...} value; @v = CURSOR ... FOR query; @x.method(...)
bool Parser::parse_set_variable() {
  if (peek(1, TokenKind::Dot)) return parse_expr();  // @doc.modify('...')
  advance();
  if (is_compound_operator(kind()) && peek(1, TokenKind::Eq) && !(tok(1).flags & TF_SPACE_BEFORE))
    advance();
  SQLKIT_TRY(expect(TokenKind::Eq));
  if (accept(KW_CURSOR)) return parse_cursor_definition();
  return parse_expr();
}

// ISOLATION LEVEL {READ COMMITTED | READ UNCOMMITTED | REPEATABLE READ | SERIALIZABLE | SNAPSHOT}
bool Parser::parse_isolation_level() {
  SQLKIT_TRY(expect(KW_ISOLATION));
  SQLKIT_TRY(expect(KW_LEVEL));
  if (accept(KW_READ)) {
    if (!accept(KW_COMMITTED) && !accept(KW_UNCOMMITTED)) return fail("COMMITTED or UNCOMMITTED");
    return true;
  }
  if (accept(KW_REPEATABLE)) return expect(KW_READ);
  if (!accept(KW_SERIALIZABLE) && !accept(KW_SNAPSHOT)) return fail("an isolation level");
  return true;
}

// IDENTITY_INSERT table {ON | OFF}
bool Parser::parse_identity_insert() {
  if (!accept(TokenKind::TempName)) SQLKIT_TRY(parse_object_name("a table name"));
  return parse_on_off();
}

// option [, option ...] {ON | OFF}, or one option and its value; a list may break lines after
// its commas. STATISTICS IO, TIME ON and SHOWPLAN_XML ON are lists too.
bool Parser::parse_set_options() {
  SQLKIT_TRY(parse_ident_or_keyword());  // SET STATISTICS | ROWCOUNT | TEXTSIZE: reserved words
  const bool statistics = keyword_at(pos_ - 1, KW_STATISTICS);
  if (statistics) SQLKIT_TRY(parse_ident("IO, TIME, PROFILE or XML"));
  if (at(TokenKind::Comma)) {
    while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_ident_or_keyword());
    return parse_on_off();
  }
  if (statistics || at(KW_ON) || at(KW_OFF)) return parse_on_off();
  if (at(TokenKind::Word) || at(TokenKind::QuotedIdent)) {  // DATEFORMAT dmy, LANGUAGE us_english
    advance();
    return true;
  }
  return parse_expr();  // ROWCOUNT 10, LOCK_TIMEOUT @ms, DEADLOCK_PRIORITY -5, CONTEXT_INFO 0x01
}

// ON | OFF
bool Parser::parse_on_off() {
  if (!accept(KW_ON) && !accept(KW_OFF)) return fail("ON or OFF");
  return true;
}

// ---------------------------------------------------------------------------------------------
// Blocks and transactions

// BEGIN [DISTRIBUTED] TRAN ...; BEGIN DIALOG ... (Service Broker); otherwise a block.
bool Parser::parse_tsql_begin() {
  advance();
  if (at(KW_DISTRIBUTED) || at(KW_TRAN) || at(KW_TRANSACTION)) return parse_begin_transaction();
  if (at(KW_DIALOG) || at(KW_CONVERSATION)) return parse_loose_tail();
  return parse_tsql_block();
}

// [DISTRIBUTED] TRAN[SACTION] [name] [WITH MARK ['text']]
bool Parser::parse_begin_transaction() {
  if (accept(KW_DISTRIBUTED) && !at(KW_TRAN) && !at(KW_TRANSACTION)) return fail("TRANSACTION");
  advance();
  SQLKIT_TRY(parse_transaction_name());
  if (at(KW_WITH) && peek(1, KW_MARK)) {
    pos_ += 2;
    accept(TokenKind::String);
  }
  return true;
}

// [ATOMIC WITH (options)] [TRY | CATCH]: a block, closed by END [TRY | CATCH]
bool Parser::parse_tsql_block() {
  if (accept(KW_ATOMIC)) {
    SQLKIT_TRY(expect(KW_WITH));
    SQLKIT_TRY(parse_parenthesized());
  }
  const bool try_block = accept(KW_TRY);
  const bool catch_block = !try_block && accept(KW_CATCH);
  if (block_depth_ < 64) {  // deeper blocks are counted, not told apart
    const std::uint64_t bit = std::uint64_t{1} << block_depth_;
    try_blocks_ = try_block ? try_blocks_ | bit : try_blocks_ & ~bit;
    catch_blocks_ = catch_block ? catch_blocks_ | bit : catch_blocks_ & ~bit;
  }
  ++block_depth_;
  no_terminator_ = true;
  return true;
}

// END [TRY | CATCH] closes a block; END CONVERSATION @handle [WITH ...] is Service Broker's.
bool Parser::parse_tsql_end() {
  if (peek(1, KW_CONVERSATION)) return parse_loose_statement();
  if (block_depth_ == 0 || pos_ == governed_at_) return fail("a statement");
  advance();
  --block_depth_;
  if (block_depth_ < 64) {  // END TRY closes BEGIN TRY, END CATCH BEGIN CATCH, END BEGIN
    const std::uint64_t bit = std::uint64_t{1} << block_depth_;
    if (try_blocks_ & bit) return expect(KW_TRY);
    if (catch_blocks_ & bit) return expect(KW_CATCH);
  } else if (!accept(KW_TRY)) {
    accept(KW_CATCH);
  }
  no_terminator_ = true;
  return true;
}

// A transaction or savepoint name: a word or a variable, on the statement's own line.
bool Parser::parse_transaction_name() {
  if (at(TokenKind::Variable) ||
      (is_ident(tok()) && !(tok().flags & TF_LINE_START) && !starts_statement(0)))
    advance();
  return true;
}

// {COMMIT | ROLLBACK} [TRAN | TRANSACTION | WORK] [name] [WITH (DELAYED_DURABILITY = ON)]
bool Parser::parse_commit_or_rollback() {
  advance();
  if (accept(KW_WORK)) return true;
  if (accept(KW_TRAN) || accept(KW_TRANSACTION)) SQLKIT_TRY(parse_transaction_name());
  return parse_keyword_group(KW_WITH);
}

// SAVE TRAN[SACTION] name
bool Parser::parse_save_transaction() {
  advance();
  if (!accept(KW_TRAN)) SQLKIT_TRY(expect(KW_TRANSACTION));
  return accept(TokenKind::Variable) || parse_ident("a savepoint name");
}

// ---------------------------------------------------------------------------------------------
// Flow of control

// PRINT value [, args]: the Sybase form takes arguments ('text %1!', @arg)
bool Parser::parse_print() {
  advance();
  return parse_expr_list();
}

// THROW [number, message, state]
bool Parser::parse_throw() {
  advance();
  if (at_statement_end() || starts_statement(0)) return true;
  SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(TokenKind::Comma));
  SQLKIT_TRY(parse_expr());
  SQLKIT_TRY(expect(TokenKind::Comma));
  return parse_expr();
}

// RAISERROR (message, severity, state [, args]) [WITH LOG | NOWAIT | SETERROR, ...];
// RAISERROR number 'text' [, args] (the old form)
bool Parser::parse_raiserror() {
  advance();
  if (accept(TokenKind::Number)) return parse_expr_list();
  SQLKIT_TRY(expect(TokenKind::LParen));
  SQLKIT_TRY(parse_expr_list());
  SQLKIT_TRY(expect(TokenKind::RParen));
  if (!accept(KW_WITH)) return true;
  do {
    SQLKIT_TRY(parse_ident_or_keyword());
  } while (accept(TokenKind::Comma));
  return true;
}

// RETURN [value | query]: an inline table-valued function returns a query
bool Parser::parse_tsql_return() {
  advance();
  if (at(KW_SELECT) || at(KW_WITH)) return parse_query();
  if (at_statement_end() || (at(TokenKind::Word) && starts_statement(0) && !at(KW_CASE)))
    return true;
  return parse_expr();
}

// GOTO label
bool Parser::parse_goto() {
  advance();
  return parse_ident("a label");
}

// BREAK | CONTINUE
bool Parser::parse_loop_jump() {
  advance();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Cursors and WAITFOR

// {OPEN | CLOSE} [GLOBAL] cursor; OPEN / CLOSE of keys (SYMMETRIC KEY, MASTER KEY, ALL) are read
// loosely
bool Parser::parse_open_or_close() {
  advance();
  if (at(KW_SYMMETRIC) || at(KW_MASTER) || at(KW_ALL)) return parse_loose_tail();
  return parse_cursor_name();
}

// DEALLOCATE [GLOBAL] cursor
bool Parser::parse_deallocate() {
  advance();
  return parse_cursor_name();
}

// FETCH [NEXT | PRIOR | FIRST | LAST | ABSOLUTE n | RELATIVE n] [FROM] [GLOBAL] cursor
// [INTO @v, ...]
bool Parser::parse_fetch() {
  advance();
  if (at(KW_NEXT) || at(KW_PRIOR) || at(KW_FIRST) || at(KW_LAST)) {
    advance();
  } else if (at(KW_ABSOLUTE) || at(KW_RELATIVE)) {
    advance();
    SQLKIT_TRY(parse_expr());
  }
  accept(KW_FROM);
  SQLKIT_TRY(parse_cursor_name());
  if (!accept(KW_INTO)) return true;
  do {
    SQLKIT_TRY(expect(TokenKind::Variable));
  } while (accept(TokenKind::Comma));
  return true;
}

// @cursor | [GLOBAL] cursor
bool Parser::parse_cursor_name() {
  if (accept(TokenKind::Variable)) return true;
  if (at(KW_GLOBAL) && !peek(1, TokenKind::Semicolon) && !(tok(1).flags & TF_LINE_START)) advance();
  return parse_ident("a cursor name");
}

// WAITFOR DELAY 'hh:mm' | TIME 'hh:mm' | (RECEIVE ...) [, TIMEOUT n]
bool Parser::parse_waitfor() {
  advance();
  if (accept(KW_DELAY) || accept(KW_TIME)) return parse_expr();
  if (!at(TokenKind::LParen)) return fail("DELAY, TIME or (");
  SQLKIT_TRY(parse_bracketed());
  if (!accept(TokenKind::Comma)) return true;
  SQLKIT_TRY(expect(KW_TIMEOUT));
  return parse_expr();
}

}  // namespace sqlkit
