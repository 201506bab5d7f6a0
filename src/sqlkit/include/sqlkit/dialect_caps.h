#pragma once
// The capabilities of a dialect. Every difference between dialects that the tokenizer or the parser
// knows about is one field here, with a one-line example; code asks `dialect.has_x`, never which
// dialect it reads. Each dialect fills the struct in one function (dialect.cpp).

#include <cstdint>
#include <string_view>

#include "sqlkit/dialect.h"

namespace sqlkit {

struct Dialect {
  DialectKind kind = DialectKind::Generic;
  std::string_view name;
  // Bit of this dialect in the reserved-word masks of keywords.def.
  std::uint8_t reserved_bit = 0;

  // --- identifiers ---
  bool double_quoted_identifiers = true;  // SELECT "Order Id" FROM t
  bool bracket_identifiers = false;       // SELECT [Order Id] FROM [dbo].[t]
  bool backtick_identifiers = false;      // SELECT `id` FROM `proj.ds.t`
  bool dollar_in_identifiers = false;     // SELECT a$b FROM t
  bool at_hash_in_identifiers = false;    // SELECT col#1, a@b FROM t (after the first character)
  bool dashed_name_parts = false;         // FROM my-project.dataset.t
  bool quoted_name_paths = false;         // FROM `proj.ds.t` (one quoted identifier, three parts)
  bool temp_table_names = false;          // SELECT * FROM #orders, ##global

  // --- strings ---
  bool national_strings = true;        // N'text'
  bool escape_strings = false;         // E'a\nb'
  bool unicode_strings = false;        // U&'d\0061t'
  bool hex_strings = true;             // X'FF'
  bool bit_strings = true;             // B'1010'
  bool dollar_quoted_strings = false;  // $$body$$, $fn$body$fn$
  bool dollar_tag_strings = false;     // $fn$body$fn$ (with a tag, not only $$)
  bool raw_strings = false;            // r'\d+', rb'..'
  bool byte_strings = false;           // b'bytes'
  bool triple_quoted_strings = false;  // '''multi line''', """x"""
  bool double_quoted_strings = false;  // SELECT "text" (a string, not an identifier)
  bool doubled_quote_escapes = true;  // 'it''s' (not BigQuery, where only 'it\'s' escapes)
  bool backslash_escapes = false;      // 'it\'s'
  bool charset_introducers = false;    // _utf8mb4'text'
  bool prefixed_integers = true;       // 0xFF, 0b101, 0o17

  // --- comments ---
  bool nested_block_comments = false;  // /* outer /* inner */ still comment */
  bool hash_comments = false;          // # comment to end of line
  bool slash_slash_comments = false;   // // comment to end of line
  bool executable_comments = false;    // /*! MySQL-only text */ (read as a comment)

  // --- variables and parameters ---
  bool at_variables = false;         // SELECT @total, DECLARE @t TABLE (...)
  bool double_at_variables = false;  // SELECT @@ROWCOUNT
  bool dollar_parameters = false;    // WHERE id = $1
  bool colon_parameters = false;     // WHERE id = :id
  bool question_parameters = false;  // WHERE id = ?
  bool at_stage_references = false;  // LIST @my_stage/path; FROM @stage (t)

  // --- operators ---
  bool double_colon_cast = false;       // x::int
  bool json_arrows = false;             // doc->'a', doc->>'a'
  bool free_operators = false;          // a @> b, a <-> b, a ~* b (any run of operator characters)
  bool null_safe_equal = false;         // a <=> b
  bool colon_assign = false;            // @x := 1, f(a := 1)
  bool fat_arrow_args = false;          // f(a => 1)
  bool colon_path_access = false;       // src:customer.name
  bool integer_divide_slashes = false;  // 7 // 2

  // --- syntax ---
  bool optional_semicolons = false;   // SELECT 1 SELECT 2 (statements may follow without ;)
  bool go_batches = false;            // a line holding GO ends a batch
  bool delimiter_command = false;     // DELIMITER // ... //
  bool bang_commands = false;         // !set variable_substitution=true (a line of its own)
  bool select_top = false;            // SELECT TOP 10 * FROM t
  bool table_hints = false;           // FROM t WITH (NOLOCK)
  bool apply_joins = false;           // CROSS APPLY f(t.x)
  bool output_clause = false;         // INSERT INTO t OUTPUT inserted.id VALUES (1)
  bool from_first = false;            // FROM t SELECT a
  bool typed_string_literals = true;  // int4 '1', point '(1,2)' (any type name before a string)
  bool date_literals = true;          // DATE '2020-01-01', TIMESTAMP '...'
  bool brace_literals = false;        // {'a': 1}
  bool string_aliases = false;        // SELECT 1 'one'
  bool equals_aliases = false;        // SELECT total = SUM(x) FROM t
  bool trailing_commas = false;       // SELECT a, b, FROM t; CREATE TABLE t (a INT64, b STRING,)
  bool angle_bracket_types = false;   // ARRAY<STRING>, STRUCT<a INT64>
  bool select_into_table = false;     // SELECT a INTO new_table FROM t (not INTO @variable)
  bool empty_select_list = false;     // SELECT FROM t
  bool table_queries = false;         // TABLE t (short for SELECT * FROM t)
  bool paren_table_lists = false;     // SELECT * FROM (t1 AS a, t2 AS b) JOIN t3 ON ...
  bool label_statements = false;      // main: BEGIN ... END

  // --- SQL Server scripts ---
  bool sqlcmd_commands = false;  // :setvar db x, :r file.sql lines; $(db).dbo.t
  bool nbsp_spaces = false;      // U+00A0 between words counts as a space
  bool tsql_procedural = false;  // EXEC p @a = 1 OUTPUT; SET @x += 1; PRINT @x; RAISERROR
  bool tsql_functions = false;   // PARSE(s AS date USING 'de-DE'), JSON_OBJECT('k': v), ::fn()
  bool column_list_trailing_comma = false;  // CREATE TABLE t (a INT, b INT,)

  // --- routines, scripting and client-tool lines ---
  bool routine_string_bodies = false;  // CREATE FUNCTION f() ... AS $$ SELECT 1 $$ LANGUAGE sql
  bool sql_default_routine_language = false;  // CREATE PROCEDURE p() ... AS $$ BEGIN ... END $$
  bool scripting_assignments = false;  // x := x + 1; LET y := 2 (statements of a block)
  bool psql_meta_commands = false;     // \set x 1 (to the end of the line); :id, :'name', :"col"
  bool snowsql_variables = false;      // SELECT &x FROM &{db}.s.t
  bool dot_commands = false;           // .mode csv (a line of its own)
  bool wildcard_table_names = false;   // FROM ds.events_* WHERE _TABLE_SUFFIX > '2020'
  bool backslash_n_null = false;       // SELECT \N (NULL, as in dumped data)
  bool digit_leading_names = false;    // UPDATE t SET 1c = 1c + 1 (a name may start with digits)
  bool model_table_arguments = false;  // ML.PREDICT(MODEL ds.m, TABLE ds.t)
  bool typed_lambda_params = false;    // FILTER(a, x INT -> x > 1), REDUCE(a, 0, (s INT, v INT) -> s + v)
};

}  // namespace sqlkit
