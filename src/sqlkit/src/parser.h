#pragma once
// Recursive-descent parser over the flat tokens. It validates the grammar of the dialect and builds
// only what the library needs: statement records, relation records and CTE scopes. Every
// production returns false after recording the first error; nothing is thrown. Productions live in
// one file per statement family (parse_expr.cpp, parse_query.cpp, parse_dml.cpp, parse_ddl.cpp,
// parse_procedural.cpp, parse_routines.cpp, parse_misc.cpp); the statement dispatch tables are in
// parser.cpp (common) and parse_procedural.cpp (SQL Server's).

#include <array>
#include <cstdint>
#include <string_view>

#include "script_data.h"

namespace sqlkit {

struct StringBody;  // a routine body in a string token (parse_routines.cpp)

struct ParseFailure {
  const char* expected = nullptr;  // "an expression"; nullptr when `message` is complete already
  const char* message = nullptr;   // tokenizer faults: "Unterminated string literal"
  std::uint32_t token = 0;         // the token found instead (parser faults)
  std::uint32_t offset = 0;        // byte offset of the fault
  std::uint32_t found_end = 0;     // end of the text found, when it lies in a routine body
};

// Binding strength of operators, weakest first: parse_expr(min) reads the operators that bind at
// least as tightly as `min`. Which operator has which level is one table in parse_expr.cpp.
enum class Prec : std::uint8_t {
  None,     // no operator
  Assign,   // := =>
  Or,       // OR XOR
  And,      // AND
  Not,      // prefix NOT
  Is,       // IS, ISNULL, NOTNULL
  Compare,  // = <> < <= > >= <=> OVERLAPS MEMBER OF
  Like,     // [NOT] LIKE ILIKE RLIKE REGEXP GLOB SIMILAR BETWEEN IN
  Other,    // || -> ->> & | << >> ~ ? and any other run of operator characters
  Add,      // + -
  Mul,      // * / % DIV MOD
  Pow,      // ^
  Unary,    // prefix - + ~ PRIOR BINARY
  At,       // AT TIME ZONE, COLLATE
  Operand,  // no infix operator: an operand with its postfix access only
};

// The level just above `p`: the right operand of a left-associative operator at `p`.
constexpr Prec tighter(Prec p) {
  return static_cast<Prec>(static_cast<int>(p) + 1);
}

// How the right side of an infix operator reads (parse_expr.cpp).
enum class Infix : std::uint8_t;

class Parser {
 public:
  explicit Parser(ScriptData& data);

  // Parses every statement of data.tokens; false with failure() set on the first error.
  bool parse_script();
  const ParseFailure& failure() const { return failure_; }

  // A statement that could not be read: tokens [first_token, resume_token) are left as they are.
  struct Skipped {
    std::uint32_t first_token;
    std::uint32_t resume_token;
    ParseFailure failure;
  };
  // From now on a statement that cannot be read is skipped to the next statement boundary and
  // parse_script goes on; skipped() lists those statements in source order.
  void recover_statements() { recover_ = true; }
  const std::vector<Skipped>& skipped() const { return skipped_; }

  // The handler of a statement that starts with a given keyword.
  using StatementFn = bool (Parser::*)();

  // Whether `k` leads a statement of the common table, or of the table of SQL Server batches.
  static bool dispatches(Kw k, bool batch_table);

 private:
  friend struct DepthGuard;
  friend struct StatementTable;
  friend struct TsqlStatementTable;

  // The queries a loose tail parses besides bracketed ones: those after AS, or after FOR too
  // (DECLARE c CURSOR FOR SELECT ...).
  enum class TailQueries : std::uint8_t { AfterAs, AfterAsOrFor };

  // What the clauses of a routine definition said about its body.
  struct RoutineBody {
    std::uint32_t string_token = 0;  // AS 'text' | AS $$text$$; 0 when there is none
    bool sql = false;                // the language of the body is SQL
    bool plpgsql = false;            // ... PL/pgSQL, whose EXECUTE 'text' statements are read
    bool language_named = false;     // LANGUAGE was given (SQL is not only the default)
    bool statements_follow = false;  // the body is the statements that follow (BEGIN, RETURN)
  };

  // --- token access (parser.cpp) ---
  const Token& tok(std::uint32_t ahead = 0) const {
    const std::uint32_t i = pos_ + ahead;
    return toks_[i < last_ ? i : last_];
  }
  TokenKind kind(std::uint32_t ahead = 0) const { return tok(ahead).kind; }
  // The closer of the opening bracket at token `index` (paired by the tokenizer).
  std::uint32_t closer_of(std::uint32_t index) const { return data_.brackets.closer_of(index); }
  bool at(Kw k) const { return tok().keyword == k && tok().kind == TokenKind::Word; }
  bool at(TokenKind k) const { return tok().kind == k; }
  bool peek(std::uint32_t ahead, Kw k) const {
    return tok(ahead).keyword == k && tok(ahead).kind == TokenKind::Word;
  }
  bool peek(std::uint32_t ahead, TokenKind k) const { return tok(ahead).kind == k; }
  // The keyword test of the token at `index` (not relative to the position).
  bool keyword_at(std::uint32_t index, Kw k) const {
    return toks_[index].keyword == k && toks_[index].kind == TokenKind::Word;
  }
  void advance() {
    if (pos_ < last_) ++pos_;
  }
  bool accept(Kw k) {
    if (!at(k)) return false;
    advance();
    return true;
  }
  bool accept(TokenKind k) {
    if (!at(k)) return false;
    advance();
    return true;
  }
  bool expect(Kw k);
  bool expect(TokenKind k);
  bool fail(const char* expected);
  bool fail_unclosed_bracket();

  // --- statement recovery (parser.cpp) ---
  // What a statement adds to the script, counted before it is read, so a skipped one leaves none.
  struct Mark {
    std::uint32_t pos;
    std::size_t statements, relations, scopes, cte_names, body_tokens;
    int block_depth;
  };
  Mark mark() const;
  bool skip_statement(const Mark& before);
  std::uint32_t recovery_point(std::uint32_t first);
  bool at_statement_end() const;
  bool starts_statement(std::uint32_t ahead) const;
  bool tail_stops_here() const;
  bool line_continues_statement() const;

  // --- names (parser.cpp) ---
  bool is_ident(const Token& t) const;
  bool at_label(std::uint32_t ahead) const;
  bool is_alias_candidate(std::uint32_t ahead) const;
  bool parse_ident(const char* what = "an identifier");
  bool parse_ident_or_keyword();
  bool parse_object_name(const char* what = "a name");
  bool parse_name_part_after_dot();
  void skip_dashed_part();
  bool parse_relation(RelationRole role, const char* what = "a table name");
  bool at_identifier_name(std::uint32_t name) const;
  bool parse_identifier_name(RelationRole role);
  bool may_name_cte(RelationRole role) const;
  void record_table(std::uint32_t first, std::uint32_t last, RelationRole role);
  void record_relation(std::uint32_t first, std::uint32_t last, RelationRole role,
                       RelationKind kind);
  bool parse_optional_alias(bool allow_columns);
  void drop_targets_named_by_alias(std::size_t first, std::size_t end, std::size_t first_alias);
  bool parse_paren_ident_list();
  bool parse_bracketed();
  bool at_bracketed_query() const;
  bool parse_parenthesized();
  bool step_bracketed(bool& skipped);
  bool parse_loose_tail(TailQueries queries = TailQueries::AfterAs);
  bool check_tail_word();
  bool at_tail_query(TailQueries queries) const;
  bool parse_options_tail();
  bool parse_inherits();
  bool parse_history_table();
  bool parse_create_synonym();
  bool parse_create_stream();
  bool parse_create_pipe();
  bool parse_rename();
  bool parse_create_foreign_table();

  // --- clauses many statements share (parser.cpp) ---
  bool parse_if_not_exists();
  void accept_if_exists();
  bool at_table_hints() const;
  bool parse_table_hints();
  bool parse_option_clause();
  bool parse_keyword_group(Kw k);

  // --- statements (parser.cpp) ---
  bool parse_statement();
  bool accept_statement_label();
  bool parse_statement_terminator();
  bool parse_statement_body();
  StatementFn statement_handler() const;
  bool parse_nested_statement();

  // --- CTE scopes (parse_query.cpp) ---
  std::uint32_t open_cte_scope(bool recursive);
  std::uint32_t skip_cte_head(std::uint32_t i) const;
  bool is_visible_cte(std::uint32_t name_token) const;
  std::uint32_t name_hash(const Token& t) const;
  void index_cte_scope(CteScope& scope);
  bool same_name(const Token& a, const Token& b) const;

  // --- expressions (parse_expr.cpp) ---
  using FormFn = bool (Parser::*)();
  struct WordForms;  // the forms of a primary by its keyword
  bool at_query_start(std::uint32_t ahead = 0) const;
  bool opens_operand(std::uint32_t ahead) const;
  static bool has_word_form(Kw k);
  bool parse_expr(Prec min = Prec::Assign);
  bool parse_expr_list();
  // operators
  bool parse_prefix();
  bool prefix_applies() const;
  bool parse_infix_operators(Prec min);
  bool at_compound_assignment(Prec infix) const;
  bool continues_operator(Infix form) const;
  bool parse_operator_rhs(Infix form, Prec prec, TokenKind op);
  bool at_quantifier() const;
  bool at_operator_syntax() const;
  bool at_not_null_postfix() const;
  bool parse_operator_name();
  bool parse_quantified_rhs(Prec prec, TokenKind op);
  bool parse_is_rhs();
  bool parse_between_rhs();
  bool parse_in_rhs();
  bool parse_like_rhs();
  bool parse_similar_to_rhs();
  bool parse_like_regex_rhs();
  bool parse_collate_rhs();
  bool parse_at_time_zone_rhs();
  bool parse_member_of_rhs();
  // postfix access
  bool parse_postfix();
  bool parse_cast_suffix();
  bool parse_subscript();
  bool parse_member_access();
  bool parse_colon_path();
  // primaries
  bool parse_primary();
  bool parse_token_operand();
  bool parse_string_literal();
  bool parse_colon_parameter();
  bool parse_quoted_name();
  bool parse_word_primary();
  bool parse_word_operand();
  bool is_operator_call(const Token& t) const;
  bool is_charset_introducer(const Token& t) const;
  bool is_literal_type(const Token& t) const;
  bool parse_paren_expr_or_query();
  bool parse_paren_group(bool& was_query);
  bool at_query_continuation() const;
  bool parse_array_literal(TokenKind close);
  bool parse_case();
  bool parse_array_constructor();
  bool parse_struct_constructor();
  bool parse_row_constructor();
  bool parse_interval();
  bool parse_interval_value();
  bool parse_time_literal();
  bool parse_next_value_for();
  bool parse_grouping_call();
  bool parse_collation_for();
  bool parse_match_against();
  bool parse_json_value_clauses();
  bool parse_graph_match();
  bool parse_graph_steps(bool first_node = true);
  bool parse_graph_node();
  bool parse_python_lambda();
  bool parse_map_literal();
  // calls with a grammar of their own
  bool parse_cast();
  bool parse_convert();
  bool parse_extract();
  bool parse_substring();
  bool parse_trim();
  bool parse_position();
  bool parse_overlay();
  bool parse_exists();
  bool parse_more_args();
  bool close_special_call();
  // calls
  bool parse_call_rest();
  bool parse_function_args();
  bool parse_function_args(bool& ordered);
  bool parse_function_arg();
  bool parse_model_or_table_arg();
  bool parse_equals_named_arg();
  bool parse_value_arg();
  bool parse_argument_clauses(bool& ordered);
  void skip_null_treatment();
  void skip_json_unique_keys();
  bool parse_xml_argument_head(bool& done);
  void skip_xml_passing_mode();
  bool parse_xml_table_columns();
  void skip_json_format();
  bool parse_sql_json_query();
  bool parse_case_when_operands();
  bool parse_unique_predicate();
  bool parse_sql_json_args(bool table);
  bool parse_json_table_columns();
  bool parse_json_query_clauses();
  bool parse_json_behaviour(bool& found);
  bool parse_function_tail(bool ordered_args);
  bool parse_within_group(bool ordered_args);
  bool parse_filter_clause();
  bool parse_window_spec();
  bool at_frame_units() const;
  bool parse_window_frame();
  bool parse_frame_bound();
  // data types
  bool parse_type();
  bool parse_type(int& extra_gt);
  bool parse_angle_type_args(Kw k, int& extra_gt);
  bool at_struct_field_name() const;
  bool parse_struct_field_options();
  bool expect_angle_close(int inner_extra, int& extra_gt);
  bool parse_type_modifiers(Kw k);
  bool skip_size_arguments();
  bool parse_array_type_suffix();

  // --- queries (parse_query.cpp) ---
  bool parse_query();
  bool parse_with_clause();
  bool parse_cte();
  bool parse_cte_body();
  bool parse_cte_search();
  bool parse_cte_cycle();
  bool parse_query_rest();
  bool parse_query_term();
  bool parse_table_query();
  bool parse_select();
  bool parse_select_modifiers();
  bool at_empty_select_list() const;
  bool parse_select_items();
  bool at_select_list_end() const;
  bool at_prefix_alias() const;
  bool at_limit_percent() const;
  bool parse_select_item();
  bool parse_star_modifiers();
  bool parse_select_clauses();
  bool parse_connect_by();
  bool parse_into_clause();
  bool parse_into_file();
  bool parse_variable_list();
  bool parse_group_by();
  bool parse_grouping_element();
  bool parse_window_clause();
  bool parse_order_by();
  bool parse_query_trailers();
  bool parse_limit_clauses(bool has_order);
  bool parse_limit();
  bool parse_fetch_first(bool has_order);
  bool parse_sample_spec();
  bool parse_locking_clauses();
  bool parse_row_locking();
  bool parse_for_xml();
  bool parse_from_first_query();
  bool parse_pipe_operators();
  bool parse_pipe_operator();
  bool parse_pipe_columns();
  bool parse_pipe_aggregate();
  bool parse_pipe_set_operation();
  bool parse_pipe_call();
  bool parse_from_list(RelationRole role);
  bool parse_table_ref(RelationRole role);
  bool at_join() const;
  bool parse_join_type(bool& needs_condition);
  bool parse_join_chain(RelationRole role);
  bool parse_join_condition();
  bool paren_holds_query(std::uint32_t open, int depth = 0) const;
  bool parse_table_factor(RelationRole role);
  void drop_correlated_paths(std::size_t first_relation, std::size_t first_range);
  bool parse_table_primary(RelationRole role);
  bool parse_derived_table();
  bool parse_bracketed_join(RelationRole role);
  bool parse_variable_table(RelationRole role);
  bool parse_word_table(RelationRole role);
  bool parse_only_table(RelationRole role);
  bool parse_named_table(RelationRole role);
  bool at_old_style_hint() const;
  bool parse_table_suffixes();
  bool parse_system_time();
  bool parse_table_sample();
  bool parse_pivot();
  bool parse_match_recognize();
  bool parse_rows_per_match();
  bool parse_after_match_skip();
  bool parse_row_pattern();
  bool parse_index_hint();
  bool parse_values();

  // --- DML (parse_dml.cpp) ---
  bool parse_with_statement();
  bool parse_dml_target(RelationRole role);
  bool parse_rowset_target();
  bool at_rowset_function() const;
  bool parse_into_target();
  bool parse_dml_from(std::size_t first_target, std::size_t end_target, RelationRole role);
  bool parse_assignments();
  bool parse_assignment_target(bool& method_call);
  bool parse_returning();
  bool parse_output_clause();
  bool parse_top();
  bool parse_insert();
  bool parse_multi_table_insert();
  bool parse_insert_target();
  bool parse_insert_columns();
  bool parse_insert_source();
  bool parse_insert_values();
  bool parse_insert_row_alias();
  bool parse_on_conflict();
  bool parse_conflict_target();
  bool parse_update();
  bool parse_update_delete_tail();
  bool parse_delete();
  bool parse_merge();
  bool parse_merge_when();
  bool parse_merge_update();
  bool parse_merge_insert();
  bool parse_overriding();
  bool accept_whole_row(bool update);
  bool parse_portion_of();
  bool at_extension_list(std::uint32_t ahead) const;
  bool parse_update_extensions();
  bool accept_all_by_name();
  bool at_statement_pipe() const;
  bool at_model_method() const;
  bool parse_resample();
  bool parse_semantic_view(RelationRole role);

  // --- DDL (parse_ddl.cpp) ---
  bool parse_create();
  void skip_create_modifiers();
  bool parse_create_routine();
  bool parse_routine_header(bool trigger, bool on_table = false);
  bool accept_routine_body_start(bool trigger);
  bool parse_for_each(bool& body);
  bool parse_create_table();
  bool parse_create_table_function();
  bool parse_create_semantic_view();
  bool parse_semantic_table();
  bool parse_semantic_annotations();
  bool parse_table_elements();
  bool parse_create_table_query();
  bool parse_create_view();
  bool parse_view_check_option();
  bool parse_create_index();
  bool parse_create_schema();
  bool parse_create_policy();
  bool parse_policy_rest();
  bool parse_create_statistics();
  bool parse_create_rule();
  bool parse_rule_action();
  bool parse_alter();
  bool parse_alter_table();
  bool parse_alter_policy();
  bool parse_drop();
  bool parse_truncate();

  // --- column definitions, table constraints, ALTER TABLE actions (parse_columns.cpp) ---
  bool parse_table_element();
  bool parse_typed_table_elements();
  bool at_table_constraint() const;
  bool at_index_element() const;
  bool at_element_end() const;
  bool parse_like_element();
  bool parse_column_definition();
  bool parse_column_attribute();
  bool parse_dialect_column_attribute();
  bool parse_storage_attribute(bool& done);
  bool parse_server_column_attribute(bool& done);
  bool parse_column_key_list();
  bool parse_default_value();
  bool parse_generated_column();
  bool parse_identity_options();
  bool parse_column_policy();
  bool parse_table_constraint();
  bool parse_edge_connections();
  bool parse_key_constraint();
  bool parse_foreign_key();
  bool parse_check_constraint();
  bool parse_exclusion_constraint();
  bool parse_index_element();
  bool parse_key_columns(bool exclusion);
  bool parse_references();
  bool parse_referential_action();
  bool parse_constraint_property(const char* expected);
  bool parse_server_constraint_property(bool& read);
  bool parse_index_parameter(bool& done);
  bool parse_alter_table_actions();
  bool parse_alter_table_action(bool& adding);
  bool parse_add_action();
  bool parse_alter_column_action();
  bool parse_column_change();
  bool parse_drop_action();
  bool parse_rename_action();
  bool parse_table_name_action();
  bool parse_loose_action();

  // --- routine bodies and scripting (parse_routines.cpp) ---
  bool parse_routine_definition();
  bool parse_cte_procedure();
  bool parse_routine_clause(bool macro, RoutineBody& body);
  bool parse_routine_language(RoutineBody& body);
  bool parse_routine_as(bool macro, RoutineBody& body);
  bool parse_macro_expression();
  bool parse_routine_body(std::uint32_t string_token, bool expression_ok, bool lenient,
                          bool national = false);
  bool parse_dynamic_sql(std::uint32_t string_token);
  bool parse_plpgsql_executes(std::uint32_t string_token);
  bool parse_do();
  bool parse_body_script(ScriptData& sub, bool expression_ok, ParseFailure& failure) const;
  bool fail_in_body(const StringBody& body, const char* expected, const char* message,
                    std::uint32_t offset, std::uint32_t found_end);
  void copy_body_relations(const ScriptData& sub, const StringBody& body);
  bool parse_create_task();
  bool parse_execute();
  bool parse_assignment();
  bool parse_scripting_value();
  bool parse_scripting_execute();
  bool parse_scripting_call();
  bool parse_let();
  bool parse_let_cursor();
  bool parse_async();
  bool parse_await();
  bool at_typed_lambda() const;
  bool parse_typed_lambda();

  // --- T-SQL procedural statements (parse_procedural.cpp) ---
  static StatementFn tsql_statement(Kw k);
  bool at_batch_start() const;
  bool close_batch();
  bool govern_next_statement();
  bool parse_tsql_condition();
  bool parse_tsql_else();
  bool parse_tsql_routine();
  bool parse_tsql_procedure();
  bool parse_tsql_function();
  void accept_procedure_number();
  bool parse_tsql_parameters();
  bool parse_routine_parameter();
  void accept_output_mark();
  bool parse_tsql_function_result();
  bool parse_routine_options();
  bool parse_routine_option();
  bool parse_on_null_input();
  bool open_tsql_routine_body();
  bool parse_trigger_header();
  bool parse_trigger_target();
  bool parse_revert();
  bool parse_add_signature();
  bool parse_tsql_copy();
  bool parse_trigger_switch();
  bool parse_bulk_insert();
  bool parse_tsql_update();
  bool parse_exec();
  void accept_variable_eq();
  bool parse_exec_string();
  bool parse_exec_call();
  bool at_executesql() const;
  bool at_exec_arguments() const;
  bool parse_exec_arguments();
  bool parse_exec_options();
  bool parse_result_sets();
  bool parse_tsql_declare();
  bool parse_declare_cursor();
  bool parse_variable_declaration();
  bool parse_table_variable_columns();
  bool parse_cursor_definition();
  bool parse_tsql_set();
  bool parse_set_variable();
  bool parse_isolation_level();
  bool parse_identity_insert();
  bool parse_set_options();
  bool parse_on_off();
  bool parse_tsql_begin();
  bool parse_begin_transaction();
  bool parse_tsql_block();
  bool parse_tsql_end();
  bool parse_transaction_name();
  bool parse_commit_or_rollback();
  bool parse_save_transaction();
  bool parse_print();
  bool parse_throw();
  bool parse_raiserror();
  bool parse_tsql_return();
  bool parse_goto();
  bool parse_loop_jump();
  bool parse_open_or_close();
  bool parse_deallocate();
  bool parse_fetch();
  bool parse_cursor_name();
  bool parse_waitfor();

  // --- everything else (parse_misc.cpp) ---
  bool parse_loose_statement();
  bool parse_force_checkpoint();
  bool parse_server_statement();
  bool parse_load();
  bool at_client_command() const;
  bool skip_client_command();
  bool parse_pivot_statement();
  bool parse_pivot_query();
  bool parse_pivot_synonym();
  bool parse_describe_query();
  bool at_unpacked_columns() const;
  bool parse_unpacked_columns();
  bool parse_pivot_items();
  bool parse_explain();
  bool at_explained_statement() const;
  bool parse_analyze();
  bool parse_vacuum();
  bool parse_reindex();
  bool parse_prepare();
  bool parse_declare();
  bool parse_copy();
  bool parse_copy_into();
  bool parse_comment();
  bool parse_cluster();
  bool parse_lock();
  bool parse_refresh();
  bool parse_table_maintenance();
  bool parse_handler();
  bool parse_grant();
  bool at_grant_table_list() const;
  bool parse_set();
  bool parse_values_statement();
  bool parse_table_statement();
  bool parse_from_first();
  bool open_block();
  bool parse_begin_head();
  bool at_transaction_mode() const;
  bool parse_exception_head();
  bool parse_block_head();
  bool parse_condition_head();
  bool parse_case_head();
  bool parse_for_head();
  bool parse_until_end();

  ScriptData& data_;
  const Dialect& d_;
  const Token* toks_;
  std::uint32_t pos_ = 0;
  std::uint32_t last_ = 0;  // index of the Eof token
  int depth_ = 0;
  std::uint32_t scope_ = kNoScope;
  StatementKind statement_kind_ = StatementKind::Other;
  ParseFailure failure_;
  bool failed_ = false;
  bool recover_ = false;
  std::vector<Skipped> skipped_;
  bool no_terminator_ = false;  // the statement just read needs no ';' (BEGIN, IF ... THEN)
  bool in_bracketed_statement_ = false;  // ASYNC (TRUNCATE t): its ')' ends a loose tail
  bool in_schema_elements_ = false;      // CREATE SCHEMA s CREATE TABLE ... CREATE VIEW ...
  bool with_procedure_ = false;          // WITH p AS PROCEDURE ...: a CALL must follow
  std::uint32_t untyped_column_ = 0;  // CREATE TABLE t (a, b): the ',' after a, + 1, until AS query
  std::vector<std::uint32_t> aliases_;       // alias tokens of the current statement, in order
  int block_depth_ = 0;                      // T-SQL BEGIN ... END blocks open in the current batch
  std::uint64_t try_blocks_ = 0;             // bit n: the block at depth n is BEGIN TRY
  std::uint64_t catch_blocks_ = 0;           // bit n: the block at depth n is BEGIN CATCH
  std::uint32_t governed_at_ = 0xFFFFFFFFu;  // where the statement of IF / ELSE / WHILE starts
  bool in_trigger_body_ = false;             // inserted / deleted name the trigger's own row sets
  // A range variable of a FROM item (an alias, or a table's name without one) and the tokens
  // [item_begin, item_end) of its item; only where paths of range variables exist.
  struct RangeVariable {
    std::uint32_t token;
    std::uint32_t item_begin;
    std::uint32_t item_end;
  };
  std::vector<RangeVariable> range_vars_;  // of the FROM clauses around the current position
  bool names_range_variable(const RangeVariable& var, const Token& first_part) const;
};

// One row of a statement dispatch table: the handler of the statements that open with `keyword`.
struct StatementRule {
  Kw keyword;
  Parser::StatementFn parse;
};

// Handlers by keyword id; nullptr where no row names the keyword (KW_NONE included).
using StatementIndex = std::array<Parser::StatementFn, KW_COUNT_>;

template <std::size_t N>
constexpr StatementIndex index_statements(const StatementRule (&rules)[N]) {
  StatementIndex index{};
  for (const StatementRule& rule : rules) index[rule.keyword] = rule.parse;
  return index;
}

// Guards recursive productions: past kMaxDepth levels the parse fails instead of the stack.
inline constexpr int kMaxDepth = 256;

struct DepthGuard {
  explicit DepthGuard(Parser& p) : parser(p) { ++parser.depth_; }
  ~DepthGuard() { --parser.depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool ok() const { return parser.depth_ <= kMaxDepth; }
  Parser& parser;
};

#define SQLKIT_TRY(expr)       \
  do {                         \
    if (!(expr)) return false; \
  } while (0)

#define SQLKIT_DEPTH()            \
  DepthGuard depth_guard_(*this); \
  if (!depth_guard_.ok()) return fail("less nesting")

}  // namespace sqlkit
