#pragma once
// Developer views of the library's internals, one item per line (the format of bug reports).

#include <string>
#include <string_view>
#include <vector>

#include "sqlkit/dialect.h"
#include "sqlkit/script.h"

namespace sqlkit {

// "offset kind [keyword] text" per token, or the tokenizer's error message.
std::string dump_tokens(std::string_view source, const Dialect& dialect);

// "role kind [cte] scope text" per relation record of a parsed script.
std::string dump_relations(const Script& script);

// The leading keywords of the parser's statement tables: the common one, and the one of SQL Server
// batches (read before the common one where a dialect has `batch_statements`).
enum class StatementTableKind { Common, Batch };
std::vector<std::string_view> statement_keywords(StatementTableKind table);

// "kind begin end" per statement record of a parsed script (byte offsets).
std::string dump_statements(const Script& script);

std::string_view relation_role_name(RelationRole role);
std::string_view relation_kind_name(RelationKind kind);

}  // namespace sqlkit
