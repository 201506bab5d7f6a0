// Lexical capabilities: every dialect with a capability reads the form one way, every dialect
// without it another way (or rejects it).

#include <gtest/gtest.h>

#include <string>

#include "sqlkit/debug.h"
#include "sqlkit/dialect_caps.h"

namespace sqlkit {
namespace {

// The kind column of the first token of `sql` ("Word", "a string", ...), or the error text.
std::string first_token_kind(const char* sql, const Dialect& d) {
  std::string dump = dump_tokens(sql, d);
  const std::size_t space = dump.find(' ');
  if (space == std::string::npos || dump.compare(0, 1, "U") == 0) return dump;
  const std::string rest = dump.substr(space + 1);
  static const char* const kKinds[] = {"a quoted identifier",
                                       "a string",
                                       "a word",
                                       "a number",
                                       "a variable",
                                       "a parameter",
                                       "a temporary table name",
                                       "a stage reference",
                                       "a template",
                                       "an operator"};
  for (const char* k : kKinds)
    if (rest.rfind(k, 0) == 0) return k;
  return rest.substr(0, rest.find(' '));
}

struct CapabilityCase {
  const char* name;
  bool Dialect::*capability;
  const char* sql;
  const char* with;     // first token kind where the dialect has the capability
  const char* without;  // ... where it has not ("" when it does not matter)
};

const CapabilityCase kCases[] = {
    {"double quoted names", &Dialect::double_quoted_identifiers, "\"Order Id\"",
     "a quoted identifier", ""},
    {"double quoted strings", &Dialect::double_quoted_strings, "\"text\"", "a string", ""},
    {"bracket names", &Dialect::bracket_identifiers, "[Order Id]", "a quoted identifier", "["},
    {"backtick names", &Dialect::backtick_identifiers, "`proj.ds.t`", "a quoted identifier", ""},
    {"escape strings", &Dialect::escape_strings, "E'a'", "a string", "a word"},
    {"dollar quoted strings", &Dialect::dollar_quoted_strings, "$$ it's $$", "a string", ""},
    {"raw strings", &Dialect::raw_strings, "r'\\d+'", "a string", "a word"},
    {"triple quoted strings", &Dialect::triple_quoted_strings, "'''a ' b'''", "a string", ""},
    {"variables", &Dialect::at_variables, "@total", "a variable", ""},
    {"temp tables", &Dialect::temp_table_names, "#orders", "a temporary table name", ""},
    {"hash comments", &Dialect::hash_comments, "# note\nx", "a word", ""},
    {"slash comments", &Dialect::slash_slash_comments, "// note\nx", "a word", ""},
};

TEST(TokenizerTest, CapabilitiesDecideTheFirstToken) {
  for (const CapabilityCase& c : kCases) {
    for (int k = 0; k <= static_cast<int>(DialectKind::Generic); ++k) {
      const Dialect& d = dialect(static_cast<DialectKind>(k));
      const std::string kind = first_token_kind(c.sql, d);
      if (d.*c.capability) {
        EXPECT_EQ(kind, c.with) << c.name << " in " << d.name;
      } else if (*c.without) {
        EXPECT_EQ(kind, c.without) << c.name << " in " << d.name;
      } else {
        EXPECT_NE(kind, c.with) << c.name << " in " << d.name;
      }
    }
  }
}

TEST(TokenizerTest, NestedCommentsOnlyWhereTheDialectNestsThem) {
  for (int k = 0; k <= static_cast<int>(DialectKind::Generic); ++k) {
    const Dialect& d = dialect(static_cast<DialectKind>(k));
    const std::string dump = dump_tokens("/* a /* b */ c */ x", d);
    if (d.nested_block_comments) {
      EXPECT_EQ(dump, "18 a word x\n19 EOF \n") << d.name;
    } else {
      EXPECT_NE(dump.find("13 a word c"), std::string::npos) << d.name << dump;
    }
  }
}

TEST(TokenizerTest, ByteOrderMarkTemplatesAndBatchLines) {
  const Dialect& mssql = dialect(DialectKind::MsSql);
  EXPECT_EQ(dump_tokens("\xEF\xBB\xBFGO\n", mssql), "3 GO [GO] GO\n6 EOF \n");
  EXPECT_EQ(dump_tokens("SELECT 1 GO", mssql).find("GO [GO] GO"), std::string::npos);  // not alone
  EXPECT_EQ(dump_tokens("{% if x %}{{ ref('a') }}{# c #}", dialect(DialectKind::Ansi)),
            "10 a template {{ ref('a') }}\n31 EOF \n");
  EXPECT_EQ(
      dump_tokens("DELIMITER //\nEND//", dialect(DialectKind::MySql)),
      "0 DELIMITER [DELIMITER] DELIMITER //\n13 a word [END] END\n16 a delimiter //\n18 EOF \n");
  for (const char* unterminated : {"'abc", "\"abc", "/* abc", "{{ abc", "$$ abc"}) {
    const std::string dump = dump_tokens(unterminated, dialect(DialectKind::Postgres));
    EXPECT_EQ(dump.rfind("Unterminated", 0), 0u) << unterminated << ": " << dump;
  }
}

// A {{ template }} inside a string keeps the string whole (a ref written into a quoted body);
// braces that open no template on their line are text of the string.
TEST(TokenizerTest, TemplatesInsideStrings) {
  const Dialect& mssql = dialect(DialectKind::MsSql);
  EXPECT_EQ(dump_tokens("'a {{ ref('t') }} b'", mssql),
            "0 a string 'a {{ ref('t') }} b'\n20 EOF \n");
  EXPECT_EQ(dump_tokens("\"{{- ref(\"t\") }}\"", dialect(DialectKind::MySql)),
            "0 a string \"{{- ref(\"t\") }}\"\n17 EOF \n");
  EXPECT_EQ(dump_tokens("N'{{' + x + '}}'", mssql),
            "0 a string N'{{'\n6 + +\n8 a word x\n10 + +\n12 a string '}}'\n16 EOF \n");
  EXPECT_EQ(dump_tokens("'{{ a\n' + '}}'", mssql),
            "0 a string '{{ a\n'\n8 + +\n10 a string '}}'\n14 EOF \n");
}

// A Unicode space ends a word where the dialect counts it as a space; other characters that share
// its lead byte stay inside the word, and the space is one word's byte elsewhere.
TEST(TokenizerTest, UnicodeSpacesEndWordsOnlyWhereTheyAreSpaces) {
  const char* sql =
      "a\xE2\x80\x82"
      "b\xE2\x80\x99"
      "c\xC2\xB5"
      "d\xE2\x80\xAF"
      "e\xE2\x80\x8B";
  EXPECT_EQ(dump_tokens(sql, dialect(DialectKind::MsSql)),
            "0 a word a\n4 a word b\xE2\x80\x99"
            "c\xC2\xB5"
            "d\n15 a word e\xE2\x80\x8B\n19 EOF \n");
  EXPECT_EQ(dump_tokens(sql, dialect(DialectKind::Postgres)),
            std::string("0 a word ") + sql + "\n19 EOF \n");
}

}  // namespace
}  // namespace sqlkit
