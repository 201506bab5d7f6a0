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

// The handler of a T-SQL statement keyword, nullptr where the common table decides.
Parser::StatementFn Parser::tsql_statement(Kw k) {
  switch (k) {
    case KW_EXEC:
    case KW_EXECUTE:
      return &Parser::parse_exec;
    case KW_DECLARE:
      return &Parser::parse_tsql_declare;
    case KW_SET:
      return &Parser::parse_tsql_set;
    case KW_BEGIN:
      return &Parser::parse_tsql_begin;
    case KW_IF:
    case KW_WHILE:
    case KW_ELSE:
      return &Parser::parse_tsql_condition;
    case KW_END:
      return &Parser::parse_tsql_end;
    case KW_COMMIT:
    case KW_ROLLBACK:
    case KW_SAVE:
      return &Parser::parse_transaction;
    case KW_PRINT:
    case KW_THROW:
    case KW_RAISERROR:
    case KW_RETURN:
    case KW_GOTO:
    case KW_BREAK:
    case KW_CONTINUE:
      return &Parser::parse_flow_statement;
    case KW_OPEN:
    case KW_CLOSE:
    case KW_DEALLOCATE:
    case KW_FETCH:
      return &Parser::parse_cursor_statement;
    case KW_WAITFOR:
      return &Parser::parse_waitfor;
    case KW_UPDATE:
      return &Parser::parse_tsql_update;
    case KW_BULK:
      return &Parser::parse_bulk_insert;
    case KW_REVERT:
    case KW_DISABLE:
    case KW_ENABLE:
      return &Parser::parse_security_statement;
    case KW_SEND:
    case KW_RECEIVE:
      return &Parser::parse_loose_statement;
    default:
      return nullptr;
  }
}

// CREATE / ALTER / CREATE OR ALTER {PROCEDURE | FUNCTION | TRIGGER} header, up to its body. The
// body is the statements that follow, to the end of the batch.
bool Parser::parse_tsql_routine() {
  const bool trigger = at(KW_TRIGGER);
  const bool function = at(KW_FUNCTION);
  advance();
  if (!(function || trigger) && accept(TokenKind::TempName)) {
    // #procedure: a temporary procedure
  } else {
    SQLKIT_TRY(parse_object_name(trigger ? "a trigger name" : "a routine name"));
  }
  if (trigger) return parse_trigger_header();
  if (!function && at(TokenKind::Semicolon) && peek(1, TokenKind::Number) &&
      !(tok(1).flags & TF_SPACE_BEFORE))
    pos_ += 2;  // p;2, a numbered procedure
  const bool parens = accept(TokenKind::LParen);
  if (function && !parens) return fail("(");
  if (!(parens && at(TokenKind::RParen))) {
    while (at(TokenKind::Variable)) {
      SQLKIT_TRY(parse_routine_parameter());
      if (!accept(TokenKind::Comma)) break;
    }
  }
  if (parens) SQLKIT_TRY(expect(TokenKind::RParen));
  if (function) {
    SQLKIT_TRY(expect(KW_RETURNS));
    if (accept(TokenKind::Variable)) {
      SQLKIT_TRY(expect(KW_TABLE));
      SQLKIT_TRY(parse_table_variable_columns());
    } else if (!accept(KW_TABLE)) {
      SQLKIT_TRY(parse_type());
    }
  }
  SQLKIT_TRY(parse_routine_options());
  if (!function && at(KW_FOR) && peek(1, KW_REPLICATION)) pos_ += 2;
  if (!accept(KW_AS) && !(function && (at(KW_BEGIN) || at(KW_RETURN)))) return fail("AS");
  if (at(KW_EXTERNAL)) return parse_loose_tail();  // AS EXTERNAL NAME assembly.class.method
  governed_at_ = pos_;
  no_terminator_ = true;
  return true;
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
  if (!accept(KW_OUTPUT)) accept(KW_OUT);
  accept(KW_READONLY);
  return true;
}

// WITH RECOMPILE, ENCRYPTION, SCHEMABINDING, EXECUTE AS 'user', NATIVE_COMPILATION, ...
bool Parser::parse_routine_options() {
  if (!accept(KW_WITH)) return true;
  while (true) {
    if (accept(KW_EXECUTE) || accept(KW_EXEC)) {
      SQLKIT_TRY(expect(KW_AS));
      if (!accept(TokenKind::String)) SQLKIT_TRY(parse_ident_or_keyword());  // CALLER, OWNER
    } else if (at(TokenKind::Word) && peek(1, TokenKind::Eq)) {
      pos_ += 2;  // INLINE = OFF
      SQLKIT_TRY(parse_ident_or_keyword());
    } else if (accept(KW_RETURNS) || accept(KW_CALLED)) {  // RETURNS NULL ON NULL INPUT
      if (toks_[pos_ - 1].keyword == KW_RETURNS) SQLKIT_TRY(expect(KW_NULL));
      SQLKIT_TRY(expect(KW_ON));
      SQLKIT_TRY(expect(KW_NULL));
      if (!accept(KW_INPUT)) return fail("INPUT");
    } else {
      SQLKIT_TRY(parse_ident_or_keyword());
    }
    if (!accept(TokenKind::Comma)) return true;
  }
}

// ON {table | DATABASE | ALL SERVER} [WITH options] {FOR | AFTER | INSTEAD OF} events
// [WITH APPEND] [NOT FOR REPLICATION] AS
bool Parser::parse_trigger_header() {
  SQLKIT_TRY(expect(KW_ON));
  if (accept(KW_ALL)) {
    if (!accept(KW_SERVER)) return fail("SERVER");
  } else if (!accept(KW_DATABASE)) {
    SQLKIT_TRY(parse_object_name("a table name"));
  }
  SQLKIT_TRY(parse_routine_options());
  if (accept(KW_INSTEAD)) {
    SQLKIT_TRY(expect(KW_OF));
  } else if (!accept(KW_FOR) && !accept(KW_AFTER)) {
    return fail("FOR, AFTER or INSTEAD OF");
  }
  while (true) {  // INSERT, UPDATE, DELETE; CREATE_TABLE, DDL_DATABASE_LEVEL_EVENTS, LOGON
    SQLKIT_TRY(parse_ident_or_keyword());
    if (!accept(TokenKind::Comma)) break;
  }
  if (at(KW_WITH) && peek(1, KW_APPEND)) pos_ += 2;
  if (at(KW_NOT) && peek(1, KW_FOR) && peek(2, KW_REPLICATION)) pos_ += 3;
  SQLKIT_TRY(expect(KW_AS));
  governed_at_ = pos_;
  no_terminator_ = true;
  in_trigger_body_ = true;  // the body runs to the end of the batch
  return true;
}

// REVERT [WITH COOKIE = @cookie]; {DISABLE | ENABLE} TRIGGER {names | ALL} ON {t | DATABASE | ALL
// SERVER}
bool Parser::parse_security_statement() {
  if (accept(KW_REVERT)) {
    if (!accept(KW_WITH)) return true;
    if (!accept(KW_COOKIE)) return fail("COOKIE");
    SQLKIT_TRY(expect(TokenKind::Eq));
    return expect(TokenKind::Variable);
  }
  advance();
  SQLKIT_TRY(expect(KW_TRIGGER));
  return parse_loose_tail();
}

// BULK INSERT t FROM 'file' [WITH (options)]: the table is written to, like INSERT's.
bool Parser::parse_bulk_insert() {
  advance();
  SQLKIT_TRY(expect(KW_INSERT));
  SQLKIT_TRY(parse_relation(RelationRole::InsertTarget));
  SQLKIT_TRY(expect(KW_FROM));
  SQLKIT_TRY(parse_expr());
  if (accept(KW_WITH)) {
    if (!at(TokenKind::LParen)) return fail("(");
    SQLKIT_TRY(parse_bracketed());
  }
  return true;
}

// UPDATE STATISTICS t [index | (statistics, ...)] [WITH options]; otherwise the DML statement.
bool Parser::parse_tsql_update() {
  if (!peek(1, KW_STATISTICS)) return parse_update();
  return parse_loose_statement();
}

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

// IF condition | WHILE condition | ELSE: the statement they govern is read as the next one.
bool Parser::parse_tsql_condition() {
  const bool condition = !at(KW_ELSE);
  if (!condition && pos_ == governed_at_) return fail("a statement");  // IF c ELSE
  advance();
  if (condition) SQLKIT_TRY(parse_expr());
  governed_at_ = pos_;
  no_terminator_ = true;
  return true;
}

// EXEC [@rc =] procedure [args] [WITH options]; EXEC (string [+ ...]) [AS USER = 'u'] [AT server];
// EXECUTE AS {CALLER | SELF | OWNER | LOGIN = 'l' | USER = 'u'} (impersonation).
bool Parser::parse_exec() {
  advance();
  if (at(KW_AS)) return parse_loose_tail();
  if (at(TokenKind::LParen)) {
    advance();
    while (true) {  // EXEC ('... ?', @p OUTPUT) AT server
      SQLKIT_TRY(parse_expr());
      if (!accept(KW_OUTPUT)) accept(KW_OUT);
      if (!accept(TokenKind::Comma)) break;
    }
    SQLKIT_TRY(expect(TokenKind::RParen));
    if (accept(KW_AS)) {
      SQLKIT_TRY(parse_ident_or_keyword());
      SQLKIT_TRY(expect(TokenKind::Eq));
      SQLKIT_TRY(parse_expr());
    }
    if (accept(KW_AT)) {
      accept(KW_DATA_SOURCE);
      SQLKIT_TRY(parse_ident("a linked server"));
    }
    return true;
  }
  if (at(TokenKind::Variable) && peek(1, TokenKind::Eq)) {
    advance();
    advance();
  }
  return parse_exec_call();
}

// procedure [;number] [[@name =] value [OUTPUT] | DEFAULT, ...] [WITH RECOMPILE | RESULT SETS ...]
// The procedure is named, never handed over as a relation.
bool Parser::parse_exec_call() {
  if (!accept(TokenKind::Variable) && !accept(TokenKind::TempName))
    SQLKIT_TRY(parse_object_name("a procedure name"));
  if (at(TokenKind::Semicolon) && peek(1, TokenKind::Number) && !(tok(1).flags & TF_SPACE_BEFORE)) {
    advance();
    advance();
  }
  const bool has_args = !at_statement_end() && !at(KW_WITH) &&
                        !(at(TokenKind::Word) && starts_statement(0) && !at(KW_DEFAULT) &&
                          (tok().flags & TF_LINE_START || is_reserved(tok().keyword, d_)));
  if (has_args) {
    while (true) {
      if (at(TokenKind::Variable) && peek(1, TokenKind::Eq)) {
        advance();
        advance();
      }
      if (!accept(KW_DEFAULT)) SQLKIT_TRY(parse_expr());
      if (!accept(KW_OUTPUT)) accept(KW_OUT);
      accept(KW_READONLY);
      if (!accept(TokenKind::Comma)) break;
    }
  }
  if (accept(KW_WITH)) {
    while (true) {
      if (accept(KW_RESULT)) {
        SQLKIT_TRY(expect(KW_SETS));
        if (!accept(KW_NONE_WORD) && !accept(KW_UNDEFINED)) {
          if (!at(TokenKind::LParen)) return fail("(");
          SQLKIT_TRY(parse_bracketed());
        }
      } else {
        SQLKIT_TRY(parse_ident_or_keyword());  // RECOMPILE
      }
      if (!accept(TokenKind::Comma)) break;
    }
  }
  return true;
}

// DECLARE @v [AS] type [= value], @t [AS] TABLE (...), @c CURSOR, ...;
// DECLARE name [INSENSITIVE] [SCROLL] CURSOR [options] FOR query [FOR READ ONLY | UPDATE [OF ...]]
bool Parser::parse_tsql_declare() {
  advance();
  if (!at(TokenKind::Variable)) {
    SQLKIT_TRY(parse_ident("a variable or cursor name"));
    while (!at(KW_CURSOR)) {
      if (!at(TokenKind::Word) || at(KW_FOR)) return fail("CURSOR");
      advance();  // INSENSITIVE, SCROLL
    }
    advance();
    return parse_cursor_definition();
  }
  while (true) {
    if (!accept(TokenKind::Variable)) return fail("a variable");
    accept(KW_AS);
    if (accept(KW_TABLE)) {
      SQLKIT_TRY(parse_table_variable_columns());
    } else if (!accept(KW_CURSOR)) {
      SQLKIT_TRY(parse_type());
      if (accept(TokenKind::Eq)) SQLKIT_TRY(parse_expr());
    }
    if (!accept(TokenKind::Comma)) break;
  }
  return true;
}

// The column list of a table variable or a multi-statement function's result table.
bool Parser::parse_table_variable_columns() {
  SQLKIT_TRY(expect(TokenKind::LParen));
  while (true) {
    SQLKIT_TRY(parse_column_or_constraint());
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
  if (at(KW_FOR) && peek(1, KW_READ)) {
    advance();
    advance();
    return expect(KW_ONLY);
  }
  return true;
}

// SET @v {= | += | -= | ...} value; SET @v = CURSOR ... FOR query; SET @x.method(...);
// SET option[, option] {ON | OFF | value}; SET TRANSACTION ISOLATION LEVEL ...
bool Parser::parse_tsql_set() {
  advance();
  if (at(TokenKind::Variable)) {
    if (peek(1, TokenKind::Dot)) return parse_expr();  // @doc.modify('...')
    advance();
    if (is_compound_operator(kind()) && peek(1, TokenKind::Eq) && !(tok(1).flags & TF_SPACE_BEFORE))
      advance();
    SQLKIT_TRY(expect(TokenKind::Eq));
    if (accept(KW_CURSOR)) return parse_cursor_definition();
    return parse_expr();
  }
  if (accept(KW_TRANSACTION)) {  // ISOLATION LEVEL READ COMMITTED | REPEATABLE READ | ...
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
  if (accept(KW_IDENTITY_INSERT)) {
    if (!accept(TokenKind::TempName)) SQLKIT_TRY(parse_object_name("a table name"));
    return parse_on_off();
  }
  // option [, option ...] {ON | OFF}, or one option and its value; a list may break lines after
  // its commas. STATISTICS IO, TIME ON and SHOWPLAN_XML ON are lists too.
  SQLKIT_TRY(parse_ident("an option"));
  const bool statistics = keyword_at(pos_ - 1, KW_STATISTICS);
  if (statistics) SQLKIT_TRY(parse_ident("IO, TIME, PROFILE or XML"));
  if (at(TokenKind::Comma)) {
    while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_ident("an option"));
    return parse_on_off();
  }
  if (statistics || at(KW_ON) || at(KW_OFF)) return parse_on_off();
  if (at(TokenKind::Word) || at(TokenKind::QuotedIdent)) {  // DATEFORMAT dmy, LANGUAGE us_english
    advance();
    return true;
  }
  return parse_expr();  // ROWCOUNT 10, LOCK_TIMEOUT @ms, DEADLOCK_PRIORITY -5, CONTEXT_INFO 0x01
}

bool Parser::parse_on_off() {
  if (!accept(KW_ON) && !accept(KW_OFF)) return fail("ON or OFF");
  return true;
}

// BEGIN TRAN[SACTION] [name] [WITH MARK ['text']]; BEGIN DISTRIBUTED TRAN; BEGIN DIALOG ...;
// otherwise a block: BEGIN, BEGIN TRY, BEGIN CATCH, BEGIN ATOMIC WITH (...).
bool Parser::parse_tsql_begin() {
  advance();
  if (accept(KW_DISTRIBUTED) && !at(KW_TRAN) && !at(KW_TRANSACTION)) return fail("TRANSACTION");
  if (accept(KW_TRAN) || accept(KW_TRANSACTION)) {
    SQLKIT_TRY(parse_transaction_name());
    if (at(KW_WITH) && peek(1, KW_MARK)) {
      advance();
      advance();
      if (at(TokenKind::String)) advance();
    }
    return true;
  }
  if (at(KW_DIALOG) || at(KW_CONVERSATION)) return parse_loose_tail();
  if (accept(KW_ATOMIC)) {
    SQLKIT_TRY(expect(KW_WITH));
    if (!at(TokenKind::LParen)) return fail("(");
    SQLKIT_TRY(parse_bracketed());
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

// COMMIT [TRAN | TRANSACTION | WORK] [name] [WITH (DELAYED_DURABILITY = ON)];
// ROLLBACK [TRAN | TRANSACTION | WORK] [name]; SAVE TRAN[SACTION] name
bool Parser::parse_transaction() {
  const bool save = at(KW_SAVE);
  advance();
  if (save) {
    if (!accept(KW_TRAN)) SQLKIT_TRY(expect(KW_TRANSACTION));
    if (!accept(TokenKind::Variable)) SQLKIT_TRY(parse_ident("a savepoint name"));
    return true;
  }
  if (accept(KW_WORK)) return true;
  if (accept(KW_TRAN) || accept(KW_TRANSACTION)) SQLKIT_TRY(parse_transaction_name());
  if (at(KW_WITH) && peek(1, TokenKind::LParen)) {
    advance();
    SQLKIT_TRY(parse_bracketed());
  }
  return true;
}

// PRINT value; THROW [number, message, state]; RAISERROR (message, severity, state [, args])
// [WITH LOG | NOWAIT | SETERROR]; RETURN [value | query]; GOTO label; BREAK; CONTINUE
bool Parser::parse_flow_statement() {
  const Kw k = tok().keyword;
  advance();
  switch (k) {
    case KW_PRINT:  // PRINT 'text %1!', @arg: the Sybase form with arguments
      return parse_expr_list();
    case KW_THROW:
      if (at_statement_end() || starts_statement(0)) return true;
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(TokenKind::Comma));
      SQLKIT_TRY(parse_expr());
      SQLKIT_TRY(expect(TokenKind::Comma));
      return parse_expr();
    case KW_RAISERROR:
      if (at(TokenKind::Number)) {  // RAISERROR 50001 'text' [, args] (the old form)
        advance();
        return parse_expr_list();
      }
      SQLKIT_TRY(expect(TokenKind::LParen));
      SQLKIT_TRY(parse_expr_list());
      SQLKIT_TRY(expect(TokenKind::RParen));
      if (accept(KW_WITH)) {
        SQLKIT_TRY(parse_ident_or_keyword());
        while (accept(TokenKind::Comma)) SQLKIT_TRY(parse_ident_or_keyword());
      }
      return true;
    case KW_RETURN:
      if (at_statement_end() || (at(TokenKind::Word) && starts_statement(0) && !at(KW_SELECT) &&
                                 !at(KW_WITH) && !at(KW_CASE)))
        return true;
      if (at(KW_SELECT) || at(KW_WITH)) return parse_query();  // inline table-valued function
      return parse_expr();
    case KW_GOTO:
      return parse_ident("a label");
    default:  // BREAK, CONTINUE
      return true;
  }
}

// OPEN / CLOSE / DEALLOCATE [GLOBAL] cursor; FETCH [NEXT | PRIOR | FIRST | LAST | ABSOLUTE n |
// RELATIVE n] [FROM] [GLOBAL] cursor [INTO @v, ...]; OPEN/CLOSE of keys are read loosely.
bool Parser::parse_cursor_statement() {
  const Kw k = tok().keyword;
  advance();
  if ((k == KW_OPEN || k == KW_CLOSE) && (at(KW_SYMMETRIC) || at(KW_MASTER) || at(KW_ALL)))
    return parse_loose_tail();
  if (k == KW_FETCH) {
    if (at(KW_NEXT) || at(KW_PRIOR) || at(KW_FIRST) || at(KW_LAST)) {
      advance();
    } else if (at(KW_ABSOLUTE) || at(KW_RELATIVE)) {
      advance();
      SQLKIT_TRY(parse_expr());
    }
    accept(KW_FROM);
  }
  if (!accept(TokenKind::Variable)) {
    if (at(KW_GLOBAL) && !peek(1, TokenKind::Semicolon) && !(tok(1).flags & TF_LINE_START))
      advance();
    SQLKIT_TRY(parse_ident("a cursor name"));
  }
  if (k == KW_FETCH && accept(KW_INTO)) {
    SQLKIT_TRY(expect(TokenKind::Variable));
    while (accept(TokenKind::Comma)) SQLKIT_TRY(expect(TokenKind::Variable));
  }
  return true;
}

// WAITFOR DELAY 'hh:mm' | TIME 'hh:mm' | (RECEIVE ...) [, TIMEOUT n]
bool Parser::parse_waitfor() {
  advance();
  if (accept(KW_DELAY) || accept(KW_TIME)) return parse_expr();
  if (!at(TokenKind::LParen)) return fail("DELAY, TIME or (");
  SQLKIT_TRY(parse_bracketed());
  if (accept(TokenKind::Comma)) {
    if (!accept(KW_TIMEOUT)) return fail("TIMEOUT");
    return parse_expr();
  }
  return true;
}

}  // namespace sqlkit
