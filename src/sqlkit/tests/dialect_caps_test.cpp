// Dialects are data: each capability changes how its example reads (flipped on a copy of every
// descriptor that has it), and docs/dialects.md is the table the code describes.

#include "sqlkit/dialect_caps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "sqlkit/debug.h"
#include "sqlkit/script.h"
#include "test_files.h"

namespace sqlkit {
namespace {

constexpr std::array kDialects = {
    DialectKind::Ansi,     DialectKind::MsSql,     DialectKind::Postgres, DialectKind::MySql,
    DialectKind::BigQuery, DialectKind::Snowflake, DialectKind::DuckDb,   DialectKind::Generic};

// Everything a user of the example can observe: tokens, statements, relations, and the text
// printed after every name is replaced by a template counting the name's parts (or the error).
// A name holding a quote gets a suffix instead, so that how the quote is escaped shows.
std::string reading(std::string_view sql, const Dialect& d) {
  std::string out = dump_tokens(sql, d);
  auto script = parse(sql, d);
  if (!script) return out + "error: " + script.error().message;
  out += dump_statements(*script) + dump_relations(*script);
  visit_relations(*script, [](RelationRef& ref) {
    if (ref.name.parts.back().value.find('\'') != std::string::npos) {
      ref.name.parts.back().value += '2';
      return VisitControl::Continue;
    }
    std::string text = "{{ ref('";
    text.append(std::to_string(ref.name.parts.size())).append("') }}");
    ref.name = ObjectName{{IdentPart{std::move(text), 0, false}}};
    return VisitControl::Continue;
  });
  return out + print(*script);
}

TEST(DialectCapabilities, EachChangesHowItsExampleReads) {
  for (const Capability& cap : capabilities()) {
    int dialects_with = 0;
    for (const DialectKind kind : kDialects) {
      const Dialect& d = dialect(kind);
      if (!(d.*cap.field)) continue;
      ++dialects_with;
      Dialect flipped = d;
      flipped.*cap.field = false;
      EXPECT_NE(reading(cap.example, d), reading(cap.example, flipped))
          << cap.name << " in " << d.name << ": " << cap.example;
    }
    EXPECT_GT(dialects_with, 0) << cap.name << " is set by no dialect";
  }
}

std::string capability_table() {
  std::string out =
      "# Dialect capabilities\n\n"
      "Generated from `src/sqlkit/include/sqlkit/dialect_caps.def` and "
      "`src/sqlkit/src/dialect.cpp`\n"
      "by the test `DialectCapabilities.DocumentationIsCurrent`; run it with "
      "`SQLKIT_UPDATE_GOLDEN=1`\n"
      "to rewrite this page after a change. Each row is one difference between dialects; the\n"
      "example reads differently with the capability on and off.\n";
  std::string_view group;
  for (const Capability& cap : capabilities()) {
    if (cap.group != group) {
      group = cap.group;
      out.append("\n## ").append(group).append("\n\n| capability | example |");
      for (const DialectKind kind : kDialects)
        out.append(" ").append(dialect_name(kind)).append(" |");
      out += "\n|---|---|";
      for (std::size_t i = 0; i < kDialects.size(); ++i) out += ":-:|";
      out += "\n";
    }
    std::string example;
    for (const char c : cap.example) {
      if (c == '\n')
        example += "\\n";
      else if (c == '|')
        example += "\\|";
      else if (static_cast<unsigned char>(c) == 0xA0)
        example += "<U+00A0>";
      else if (static_cast<unsigned char>(c) != 0xC2)
        example += c;
    }
    out.append("| `").append(cap.name).append("` | `` ").append(example).append(" ``");
    if (!cap.note.empty()) out.append(" (").append(cap.note).append(")");
    out += " |";
    for (const DialectKind kind : kDialects) out += dialect(kind).*cap.field ? " yes |" : " |";
    out += "\n";
  }
  return out;
}

TEST(DialectCapabilities, DocumentationIsCurrent) {
  const std::string path = std::string(SQLKIT_DOCS_DIR) + "/dialects.md";
  const std::string expected = capability_table();
  if (testing_files::updating()) {
    std::ofstream(path, std::ios::binary) << expected;
    return;
  }
  EXPECT_EQ(testing_files::read_text(path), expected)
      << path << " is stale: run the test with SQLKIT_UPDATE_GOLDEN=1";
}

}  // namespace
}  // namespace sqlkit
