// One function per dialect fills its capabilities; nothing else in the library names a dialect.

#include "sqlkit/dialect.h"

#include "sqlkit/dialect_caps.h"

namespace sqlkit {
namespace {

// Builds the ansi descriptor at compile time. It starts from a default-constructed Dialect, so any
// field not assigned below keeps the default declared with the type; each later make_ function
// follows the same pattern.
constexpr Dialect make_ansi() {
  Dialect d;
  d.name = "ansi";
  // reserved_bit picks the bit of KeywordInfo::reserved that is_reserved tests with 1u <<
  // reserved_bit, so it must match the R_ constant of the same dialect; here 0 pairs with R_ANSI.
  // Because reserved is a uint8_t, only bits 0 through 7 exist, one for each dialect in this file.
  d.reserved_bit = 0;
  d.unicode_strings = true;
  d.prefixed_integers = false;
  d.select_into_table = true;
  d.table_queries = true;
  d.sql_json_constructors = true;
  d.sql_json_queries = true;
  d.extended_case = true;
  d.unique_predicate = true;
  d.portion_of_periods = true;
  d.type_predicate = true;
  d.temporal_keys = true;
  d.system_versioned_columns = true;
  d.like_table_elements = true;
  // Among these descriptors, only ansi and snowflake set upper folding; postgres sets lower
  // folding instead.
  d.unquoted_names_fold_upper = true;
  return d;
}

constexpr Dialect make_mssql() {
  Dialect d;
  d.name = "mssql";
  // Bit 1 pairs with R_MSSQL. A keyword whose mask is R_MSSQL | R_POSTGRES, that is 6, is reserved
  // here since 6 & 2 is 2. It is not reserved under ansi, where 6 & 1 is 0.
  d.reserved_bit = 1;
  d.select_into_table = true;
  d.bracket_identifiers = true;
  d.dollar_in_identifiers = true;
  d.at_hash_in_identifiers = true;
  d.temp_table_names = true;
  d.bit_strings = false;
  d.nested_block_comments = true;
  d.at_variables = true;
  d.double_at_variables = true;
  // With optional_semicolons on, at_element_end lets a word end a column or constraint element
  // wherever tail_stops_here agrees, since a statement may begin there without ';'.
  d.optional_semicolons = true;
  d.go_batches = true;
  d.sqlcmd_commands = true;
  d.template_parameters = true;
  d.nbsp_spaces = true;
  d.unicode_spaces = true;
  d.empty_binary_literals = true;
  d.select_into_filegroup = true;
  d.json_array_wrapper = true;
  d.model_arguments = true;
  d.graph_tables = true;
  d.batch_statements = true;
  d.bare_procedure_calls = true;
  d.statement_routine_bodies = true;
  d.check_rules = true;
  d.rowset_function_targets = true;
  d.spaced_comparison_operators = true;
  d.equals_named_arguments = true;
  d.openrowset_bulk = true;
  d.culture_arguments = true;
  d.json_constructor_clauses = true;
  d.xml_methods_in_from = true;
  d.double_colon_functions = true;
  d.convert_type_first = true;
  d.column_list_trailing_comma = true;
  d.question_parameters = true;
  d.select_top = true;
  d.dml_top = true;
  d.table_hints = true;
  d.output_clause = true;
  d.typed_string_literals = false;
  d.string_aliases = true;
  d.compound_assignments = true;
  d.date_literals = false;
  d.label_statements = true;
  d.computed_columns = true;
  d.identity_columns = true;
  // server_column_properties opens the SQL Server branches of the column and constraint parser:
  // ROWGUIDCOL and its kin, DEFAULT value FOR column, CLUSTERED or NONCLUSTERED keys, NOT FOR
  // REPLICATION, WITH VALUES and ON filegroup.
  d.server_column_properties = true;
  d.index_parameters = true;
  d.table_index_elements = true;
  d.implicit_recursive_ctes = true;
  d.updatable_ctes = true;
  return d;
}

constexpr Dialect make_postgres() {
  Dialect d;
  d.name = "postgres";
  // Bit 2 pairs with R_POSTGRES.
  d.reserved_bit = 2;
  d.prefixed_integers = false;
  d.select_into_table = true;
  d.empty_select_list = true;
  d.table_queries = true;
  d.dollar_in_identifiers = true;
  d.escape_strings = true;
  d.unicode_strings = true;
  d.dollar_quoted_strings = true;
  d.dollar_tag_strings = true;
  d.nested_block_comments = true;
  d.money_literals = false;
  d.free_operators = true;
  d.operator_syntax = true;
  d.json_constructor_clauses = true;
  d.sql_json_constructors = true;
  d.sql_json_queries = true;
  d.returning_old_new = true;
  d.xml_function_clauses = true;
  d.operator_function_names = true;
  d.routine_string_bodies = true;
  d.psql_meta_commands = true;
  // table_inheritance also lets the column parser accept NO INHERIT after NOT NULL or CHECK, and
  // NOT VALID after a constraint.
  d.table_inheritance = true;
  d.interval_expression_operand = false;
  d.empty_paren_lists = false;
  d.try_cast_forms = false;
  d.column_compression = true;
  d.index_parameters = true;
  d.exclusion_constraints = true;
  d.like_table_elements = true;
  d.temporal_keys = true;
  d.unquoted_names_fold_lower = true;
  return d;
}

constexpr Dialect make_mysql() {
  Dialect d;
  d.name = "mysql";
  // Bit 3 pairs with R_MYSQL.
  d.reserved_bit = 3;
  d.label_statements = true;
  d.double_quoted_identifiers = false;
  d.backtick_identifiers = true;
  d.dollar_in_identifiers = true;
  d.double_quoted_strings = true;
  d.backslash_escapes = true;
  d.charset_introducers = true;
  d.hash_comments = true;
  d.at_variables = true;
  d.double_at_variables = true;
  d.question_parameters = true;
  d.json_arrows = true;
  d.null_safe_equal = true;
  d.delimiter_command = true;
  d.table_queries = true;
  d.paren_table_lists = true;
  d.backslash_n_null = true;
  d.digit_leading_names = true;
  d.typed_string_literals = false;
  d.string_aliases = true;
  d.insert_set_assignments = true;
  d.values_row_function = true;
  d.binary_prefix_operator = true;
  d.convert_expression_first = true;
  d.cross_join_conditions = true;
  d.source_commands = true;
  d.client_backslash_commands = true;
  d.client_long_commands = true;
  d.odbc_join_escapes = true;
  d.load_data_statements = true;
  d.fulltext_match = true;
  d.server_statements = true;
  d.json_value_clauses = true;
  d.sounds_like = true;
  d.generated_as_columns = true;
  // Of the eight descriptors, only this one sets auto_increment_columns. parse_index_parameter
  // reads USING, KEY_BLOCK_SIZE, VISIBLE and WITH PARSER only when both this flag and
  // table_index_elements are on. Under this flag, parse_alter_column_action also reads MODIFY and
  // CHANGE as whole column definitions.
  d.auto_increment_columns = true;
  d.column_storage_attributes = true;
  d.column_comments = true;
  d.enforced_constraints = true;
  d.table_index_elements = true;
  d.like_table_elements = true;
  return d;
}

constexpr Dialect make_bigquery() {
  Dialect d;
  d.name = "bigquery";
  d.reserved_bit = 4;
  d.label_statements = true;
  d.double_quoted_identifiers = false;
  d.backtick_identifiers = true;
  d.dashed_name_parts = true;
  d.quoted_name_paths = true;
  d.nbsp_spaces = true;
  d.national_strings = false;
  d.raw_strings = true;
  d.byte_strings = true;
  d.triple_quoted_strings = true;
  d.double_quoted_strings = true;
  d.backslash_escapes = true;
  d.hash_comments = true;
  d.at_variables = true;
  d.double_at_variables = true;
  d.question_parameters = true;
  d.typed_string_literals = false;
  d.angle_bracket_types = true;
  d.trailing_commas = true;
  d.routine_string_bodies = true;
  d.wildcard_table_names = true;
  d.backslash_quote_escapes_only = true;
  d.model_table_arguments = true;
  d.unnest_offsets = true;
  d.create_table_functions = true;
  d.pipe_queries = true;
  d.unnest_pattern_lists = true;
  d.collate_function = true;
  d.bit_strings = false;
  // column_options lets a column carry OPTIONS followed by one parenthesized group.
  d.column_options = true;
  d.enforced_constraints = true;
  d.correlated_array_paths = true;
  return d;
}

constexpr Dialect make_snowflake() {
  Dialect d;
  d.name = "snowflake";
  d.reserved_bit = 5;
  d.dollar_in_identifiers = true;
  d.dollar_quoted_strings = true;
  d.backslash_escapes = true;
  d.slash_slash_comments = true;
  d.money_literals = false;
  d.colon_parameters = true;
  d.question_parameters = true;
  d.at_stage_references = true;
  d.json_arrows = true;
  d.colon_path_access = true;
  d.bang_commands = true;
  d.trailing_commas = true;
  d.typed_string_literals = false;
  d.routine_string_bodies = true;
  d.sql_default_routine_language = true;
  d.scripting_assignments = true;
  d.snowsql_variables = true;
  d.percent_placeholders = true;
  d.typed_lambda_params = true;
  d.sample_clause = true;
  d.select_top = true;
  d.table_queries = true;
  d.describe_object_kinds = true;
  d.merge_all_by_name = true;
  d.statement_pipes = true;
  d.model_methods = true;
  d.async_jobs = true;
  d.resample_clause = true;
  d.semantic_views = true;
  d.default_schema_calls = true;
  d.pattern_functions = true;
  d.identifier_names = true;
  d.outer_join_marks = true;
  d.anonymous_procedures = true;
  d.generated_as_columns = true;
  d.identity_columns = true;
  d.column_comments = true;
  d.column_policies = true;
  // With bare_generated_expressions, AS after a column takes an unparenthesized expression instead
  // of requiring (expr).
  d.bare_generated_expressions = true;
  d.enforced_constraints = true;
  // constraint_properties admits RELY, NORELY, VALIDATE, NOVALIDATE, ENABLE and DISABLE after a
  // constraint. Along with server_column_properties, it is one of the two flags that allow FOREIGN
  // KEY REFERENCES on a single column.
  d.constraint_properties = true;
  d.unquoted_names_fold_upper = true;
  d.implicit_recursive_ctes = true;
  return d;
}

constexpr Dialect make_duckdb() {
  Dialect d;
  d.name = "duckdb";
  d.reserved_bit = 6;
  d.escape_strings = true;
  d.dollar_quoted_strings = true;
  d.dollar_tag_strings = true;
  d.nested_block_comments = true;
  d.money_literals = false;
  d.question_parameters = true;
  d.free_operators = true;
  d.from_first = true;
  d.table_queries = true;
  d.trailing_commas = true;
  d.values_trailing_comma = true;
  d.insert_or_action = true;
  d.prefix_aliases = true;
  d.not_null_postfix = true;
  d.map_literals = true;
  d.pivot_statements = true;
  d.unpacked_columns = true;
  d.merge_whole_rows = true;
  d.update_extensions = true;
  d.describe_subqueries = true;
  d.percent_limits = true;
  d.slice_steps = true;
  d.as_string_aliases = true;
  d.star_pattern_filters = true;
  d.operator_function_names = true;
  d.routine_string_bodies = true;
  d.dot_commands = true;
  d.python_lambdas = true;
  d.filter_without_where = true;
  // generated_as_columns lets AS (expr) follow a column name or type, and lets GENERATED stand
  // where the type would be.
  d.generated_as_columns = true;
  return d;
}

constexpr Dialect make_generic() {
  Dialect d;
  d.name = "generic";
  d.reserved_bit = 7;
  d.select_into_table = true;
  d.backtick_identifiers = true;
  d.dollar_in_identifiers = true;
  d.escape_strings = true;
  d.dollar_quoted_strings = true;
  d.dollar_tag_strings = true;
  d.nested_block_comments = true;
  d.at_variables = true;
  d.double_at_variables = true;
  d.money_literals = false;
  d.colon_parameters = true;
  d.question_parameters = true;
  d.json_arrows = true;
  d.select_top = true;
  d.dml_top = true;
  d.routine_string_bodies = true;
  d.convert_type_first = true;
  // Of these descriptors, only generic sets loose_column_attributes. It lets a column lack a type
  // outside CREATE TABLE and lets DEFAULT stand without a value. It also steps over unknown
  // attributes token by token and makes ALTER TABLE actions end with parse_loose_tail.
  d.loose_column_attributes = true;
  return d;
}

// dialect() indexes this array by the integer value of DialectKind, so the order of these eight
// calls must follow that enum's order. A new dialect needs an entry here and an unused
// reserved_bit.
constexpr Dialect kDialects[] = {make_ansi(),   make_mssql(),    make_postgres(),
                                 make_mysql(),  make_bigquery(), make_snowflake(),
                                 make_duckdb(), make_generic()};

// Expands each SQLKIT_CAP line of dialect_caps.def into a Capability holding the group and name as
// strings, the example and note, and a pointer to the matching Dialect member. A caller can then
// read one capability from any descriptor without naming the field; default_value plays no part in
// this expansion.
constexpr Capability kCapabilities[] = {
#define SQLKIT_CAP(group, name, default_value, example, note) \
  {#group, #name, example, note, &Dialect::name},
#include "sqlkit/dialect_caps.def"
};

}  // namespace

// The span covers a static array, so it stays valid for the whole run of the program.
std::span<const Capability> capabilities() {
  return kCapabilities;
}

// There is no bounds check, so kind must be one of the eight DialectKind values, whose integer is
// the array index. The returned reference points into static storage.
const Dialect& dialect(DialectKind kind) {
  return kDialects[static_cast<int>(kind)];
}

// The view comes from a descriptor in static storage, so it outlives any caller.
std::string_view dialect_name(DialectKind kind) {
  return dialect(kind).name;
}

}  // namespace sqlkit
