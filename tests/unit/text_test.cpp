/*
 * Pins exact outputs of the shared text helpers: lossy UTF-8 repair and its agreement with
 * is_valid_utf8, full Unicode lower-casing, quoting of paths as string literals, and the fixed
 * texts RefwrightError renders. Each error message embeds system text from os_error_message and
 * repairs invalid bytes the same way lossy_utf8 does.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include "error/refwright_error.h"
#include "support/os_error.h"

namespace refwright {
namespace {

TEST(LossyUtf8, ReplacesEachMaximalSubpartOnce) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"a\xFF"
       "b",
       "a\uFFFD"
       "b"},
      // A truncated three-byte sequence is one subpart, not two.
      {"\xE2\x82"
       "x",
       "\uFFFDx"},
      // Overlong and surrogate leads stop at the lead byte: each byte is its own subpart.
      {"\xC0\xAF", "\uFFFD\uFFFD"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98", "\uFFFD"},
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lossy_utf8(c.input), c.expected) << c.input;
    // Validity is checked against repair: input is valid exactly when lossy_utf8 leaves it
    // unchanged.
    EXPECT_EQ(is_valid_utf8(c.input), c.input == c.expected) << c.input;
  }
}

TEST(UnicodeLower, UsesTheFullDefaultMapping) {
  EXPECT_EQ(unicode_lower("Dbo.ORDERS"), "dbo.orders");
  EXPECT_EQ(unicode_lower("ÉTÉ"), "été");
  // U+0130 becomes i followed by a combining dot above; final sigma takes its final form.
  EXPECT_EQ(unicode_lower("\u0130"), "i\u0307");
  // The last sigma of a word takes the final form, while in "ΣΑ" below the sigma starts the word
  // and lower-cases to the ordinary σ.
  EXPECT_EQ(unicode_lower("\u039F\u0394\u039F\u03A3"), "\u03BF\u03B4\u03BF\u03C2");
  EXPECT_EQ(unicode_lower("\u03A3\u0391"), "\u03C3\u03B1");
}

TEST(QuotedPath, EscapesLikeAStringLiteral) {
  EXPECT_EQ(quoted_path("reports/out"), "\"reports/out\"");
  EXPECT_EQ(quoted_path("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(quoted_path("l\ni\tn\re"), "\"l\\ni\\tn\\re\"");
  EXPECT_EQ(quoted_path(std::string("x\x1b\x7fy", 4)), "\"x\\u{1b}\\u{7f}y\"");
  // An invalid byte becomes U+FFFD rather than an escape, while valid letters outside ASCII stay
  // as they are.
  EXPECT_EQ(quoted_path("\xC3\xA9\xFF"), "\"\xC3\xA9\uFFFD\"");
  EXPECT_EQ(quoted_path("\xC2\x85"), "\"\\u{85}\"");
}

TEST(RefwrightError, RendersEachKindsFixedText) {
  EXPECT_EQ(RefwrightError::io("cfg.yml", os_error_message(ENOENT)).render(),
            "Error I/O at cfg.yml: No such file or directory (os error 2)");
  EXPECT_EQ(RefwrightError::dbt_project_not_found("proj").render(),
            "Error : dbt_project.yml doesn't exist at proj");
  EXPECT_EQ(RefwrightError::yaml_parse("p/dbt_project.yml", "missing field `name`").render(),
            "Error : Failed to parse YAML p/dbt_project.yml: missing field `name`");
  EXPECT_EQ(RefwrightError::sql_parse("legacy/a.sql", "Expected: x").render(),
            "Error : Failed to parse SQL in the script legacy/a.sql: Expected: x");
  EXPECT_EQ(RefwrightError::unknown_dialect("foo - use it").render(),
            "Error : Unknown SQL dialect : foo - use it");
  // Invalid bytes in a path are repaired to U+FFFD before they appear in the rendered message.
  EXPECT_EQ(RefwrightError::dbt_project_not_found("bad\xFF").render(),
            "Error : dbt_project.yml doesn't exist at bad\uFFFD");
  EXPECT_EQ(os_error_message(EISDIR), "Is a directory (os error 21)");
}

}  // namespace
}  // namespace refwright
