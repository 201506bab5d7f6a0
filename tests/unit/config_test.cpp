/*
 * Tests of loading the migrate configuration from YAML text. The fixture writes each text into a
 * temporary directory and loads it through MigrateConfig::load. The cases check the defaults,
 * every key, null values, aliases and the exact message of each rejected file. The failure helper
 * strips the prefix that names the file, so a case compares only the reader's own message. A file
 * that cannot be read or decoded fails with the I/O error kind instead of a parse error.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "config/schema.h"
#include "temp_dir.h"

namespace refwright::config {
namespace {

using refwright::testing::TempDir;

class ConfigLoad : public ::testing::Test {
 protected:
  // Every call writes to the same file name, so each load in a test sees only the text it was
  // given.
  Result<MigrateConfig> load(std::string_view text) {
    return MigrateConfig::load(dir_.write("migrate_config.yml", text));
  }
  // The YAML reader's message of a failed load, without the error kind's prefix.
  std::string failure(std::string_view text) {
    const auto config = load(text);
    // A load that succeeds returns "(loaded)". No expected message equals it, so a case that
    // wrongly loads still fails with a readable difference.
    if (config.ok()) return "(loaded)";
    const std::string prefix =
        "Error : Failed to parse YAML " + (dir_.path() / "migrate_config.yml").string() + ": ";
    const std::string rendered = config.error().render();
    // A message without the prefix, such as an I/O error, is returned whole so the mismatch stays
    // visible.
    return rendered.starts_with(prefix) ? rendered.substr(prefix.size()) : rendered;
  }
  TempDir dir_;
};

TEST_F(ConfigLoad, EmptyFilesGiveTheDefaults) {
  // None of these texts holds a mapping: empty, a comment only, a bare document marker, an
  // explicit null document, and a document closed with "...". Each of them must load as all
  // defaults.
  for (std::string_view text : {"", "# only a comment\n", "---\n", "--- ~\n", "---\n...\n"}) {
    const auto config = load(text);
    ASSERT_TRUE(config.ok()) << text << config.error().render();
    EXPECT_FALSE(config->dialect);
    EXPECT_FALSE(config->normalizer);
    EXPECT_TRUE(config->conflicts.empty());
    EXPECT_EQ(config->output_mode, OutputMode::Overwrite);
    EXPECT_FALSE(config->multithreading);
    EXPECT_FALSE(config->allow_tree_fallback);
  }
}

TEST_F(ConfigLoad, ReadsEveryKeyInAnyOrder) {
  // The file mixes flow and block rules with keys in any order. It also uses "True" as a boolean
  // and adds unknown keys ("dialects", "unknown", and "note" inside a rule) at several depths,
  // which loading must ignore.
  const auto config = load(
      "allow_tree_fallback: True\n"
      "conflicts:\n"
      "  - {table: dbo.orders, model: stg_orders, script: legacy/a.sql, note: [ignored, {x: 1}]}\n"
      "  - script: b.sql\n"
      "    model: m\n"
      "    table: t\n"
      "output_mode: copy\n"
      "dialects: bigquery\n"
      "multithreading: true\n"
      "dialect: postgres\n"
      "normalizer: default\n"
      "encoding: Windows-1252\n"
      "on_parse_error: skip_statement\n"
      "fsync: true\n"
      "unknown:\n  deep: {a: [1, 2, {b: c}]}\n");
  ASSERT_TRUE(config.ok()) << config.error().render();
  EXPECT_EQ(config->dialect, "postgres");
  EXPECT_EQ(config->normalizer, "default");
  ASSERT_EQ(config->conflicts.size(), 2u);
  EXPECT_EQ(config->conflicts[0].script, "legacy/a.sql");
  EXPECT_EQ(config->conflicts[0].table, "dbo.orders");
  EXPECT_EQ(config->conflicts[0].model, "stg_orders");
  EXPECT_EQ(config->conflicts[1].model, "m");
  EXPECT_EQ(config->output_mode, OutputMode::Copy);
  EXPECT_TRUE(config->multithreading);
  EXPECT_TRUE(config->allow_tree_fallback);
  EXPECT_EQ(config->encoding.name, "Windows-1252");
  EXPECT_EQ(config->on_parse_error, OnParseError::SkipStatement);
  EXPECT_TRUE(config->fsync);
}

TEST_F(ConfigLoad, NullValuesCountAsAbsent) {
  // An optional string or a list given as "~", "null" or nothing is left unset. An empty boolean
  // fails instead, as a case below shows.
  const auto config = load("dialect: ~\nnormalizer: null\nconflicts:\n");
  ASSERT_TRUE(config.ok()) << config.error().render();
  EXPECT_FALSE(config->dialect);
  EXPECT_FALSE(config->normalizer);
  EXPECT_TRUE(config->conflicts.empty());
}

TEST_F(ConfigLoad, AliasesAreResolved) {
  // The anchor is set under a key the loader ignores, and it is used twice, so one mapping gives
  // two separate rules.
  const auto config = load(
      "rule: &r {script: a.sql, table: t, model: m}\n"
      "conflicts: [*r, *r]\n");
  ASSERT_TRUE(config.ok()) << config.error().render();
  EXPECT_EQ(config->conflicts.size(), 2u);
}

TEST_F(ConfigLoad, RejectsInvalidConfigurationsWithTheReadersMessage) {
  const struct {
    std::string_view text;
    std::string_view message;
  } cases[] = {
      {"output_mode: copy\noutput_mode: copy\n",
       "duplicate field `output_mode` at line 2 column 1"},
      {"dialect: a\ndialect: b\n", "duplicate field `dialect` at line 2 column 1"},
      {"conflicts:\n  - {script: a, table: t, script: b, model: m}\n",
       "duplicate field `script` at line 2 column 27"},
      {"conflicts:\n  - script: a\n    table: t\n", "missing field `model` at line 2 column 5"},
      {"conflicts:\n  - table: t\n", "missing field `script` at line 2 column 5"},
      {"conflicts:\n  - {}\n", "missing field `script` at line 2 column 5"},
      {"output_mode: Copy\n",
       "unknown variant `Copy`, expected `overwrite` or `copy` at line 1 column 14"},
      {"output_mode: [copy]\n",
       "invalid type: sequence, expected `overwrite` or `copy` at line 1 column 14"},
      {"multithreading: yes\n",
       "invalid type: string \"yes\", expected a boolean at line 1 column 17"},
      {"multithreading: \"true\"\n",
       "invalid type: string \"true\", expected a boolean at line 1 column 17"},
      {"allow_tree_fallback: 1\n",
       "invalid type: integer `1`, expected a boolean at line 1 column 22"},
      {"multithreading:\n", "invalid type: null, expected a boolean at line 1 column 16"},
      {"dialect: [a]\n", "invalid type: sequence, expected a string at line 1 column 10"},
      {"conflicts: {a: b}\n", "invalid type: map, expected a sequence at line 1 column 12"},
      {"conflicts: [x]\n",
       "invalid type: string \"x\", expected a conflict rule mapping at line 1 column 13"},
      {"- a\n- b\n", "invalid type: sequence, expected a mapping at line 1 column 1"},
      {"just text\n", "invalid type: string \"just text\", expected a mapping at line 1 column 1"},
      {"dialect: a\n---\ndialect: b\n",
       "more than one YAML document in the file at line 2 column 1"},
      {"---\n---\n", "more than one YAML document in the file at line 2 column 1"},
      {"dialect: a\nmulti: b: c\n",
       "mapping values are not allowed in this context at line 2 column 9"},
      {"conflicts: *nowhere\n", "undefined alias `nowhere` at line 1 column 12"},
      {"dialect: a\x01\n", "control characters are not allowed at byte 10"},
      {"on_parse_error: skip\n",
       "unknown variant `skip`, expected `skip_file` or `skip_statement` at line 1 column 17"},
      {"encoding: utf-9\n", "no text encoding is named `utf-9` at line 1 column 11"},
      {"encoding: [utf-8]\n", "invalid type: sequence, expected a string at line 1 column 11"},
  };
  // The control character is reported by byte offset rather than by line: "dialect: a" is ten
  // bytes, so \x01 sits at zero-based offset 10.
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

TEST_F(ConfigLoad, SyntaxErrorsNameTheirPlaceAndContext) {
  const std::string message = failure("conflicts:\n  - script: 'unterminated\n");
  EXPECT_TRUE(
      message.starts_with("found unexpected end of stream at line 3 column 1, while "
                          "scanning a quoted scalar at line 2 column 13"))
      << message;
}

TEST_F(ConfigLoad, DeepNestingFailsInsteadOfCrashing) {
  // The nesting limit must stop a hundred thousand brackets before they exhaust the stack, even
  // under a key the config otherwise ignores.
  const std::string deep = "unknown: " + std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(failure(deep).starts_with("the YAML nesting is too deep")) << failure(deep);
  // Each alias holds the one before: as deep as brackets, and released as deeply.
  std::string chain = "a0: &a0 [1]\n";
  for (int i = 1; i < 300000; ++i) chain += fmt::format("a{0}: &a{0} [*a{1}]\n", i, i - 1);
  EXPECT_EQ(failure(chain), "the YAML nesting is too deep at line 511 column 14");
}

TEST_F(ConfigLoad, UnreadableFilesAreIoErrors) {
  // A missing file and a directory both fail as I/O, carrying the OS text and error numbers 2 and
  // 21.
  const auto missing = MigrateConfig::load(dir_.path() / "absent.yml");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().render(), "Error I/O at " + (dir_.path() / "absent.yml").string() +
                                          ": No such file or directory (os error 2)");

  const auto folder = MigrateConfig::load(dir_.path());
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().render(),
            "Error I/O at " + dir_.path().string() + ": Is a directory (os error 21)");

  // \xFF cannot start a UTF-8 sequence, so decoding fails before the YAML is parsed and the error
  // kind is Io.
  const auto binary = load("dialect: \xFF\n");
  ASSERT_FALSE(binary.ok());
  EXPECT_TRUE(binary.error().render().ends_with(": stream did not contain valid UTF-8"));
  EXPECT_EQ(binary.error().kind(), RefwrightError::Kind::Io);
}

}  // namespace
}  // namespace refwright::config
