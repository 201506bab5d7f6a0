/*
 * Tests of the migration report: its totals, its JSON and CSV renderings, and write_report_files.
 * A report holds one FileReport per script, with replacements, warnings, conflicts and an optional
 * error. The tests compare the rendered output byte for byte. Writing creates missing folders,
 * replaces earlier files and names the failing step, writing the JSON before the CSV.
 */
#include "sql/report/report_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_dir.h"

namespace refwright::sql::report {
namespace {

using refwright::testing::read_bytes;
using refwright::testing::TempDir;

MigrationReport example_report() {
  FileReport file = FileReport::for_path("legacy/load.sql");
  file.replacements.push_back({"dbo.Orders", "orders"});
  file.conflicts.push_back(
      {"customers", {"customers (models/a/customers.sql)", "customers (models/b/customers.sql)"}});
  return MigrationReport{{file}};
}

// Conflicts count one per entry, not per candidate, so the three candidates in a and the two in b
// total 2. The error is not counted.
TEST(ReportTotals, CountEveryEntryButNotErrors) {
  MigrationReport report;
  EXPECT_EQ(report.total_replacements() + report.total_warnings() + report.total_conflicts(), 0u);
  FileReport a = FileReport::for_path("a\xFF.sql");
  // for_path replaces the invalid byte \xFF with U+FFFD.
  EXPECT_EQ(a.file, "a\uFFFD.sql");
  a.warnings = {{"t"}, {"t"}};
  a.conflicts = {{"c", {"x (1)", "y (2)", "z (3)"}}};
  a.error = "Failed to write dbt model : boom";
  FileReport b = FileReport::for_path("b.sql");
  b.replacements = {{"r", "m"}};
  b.conflicts = {{"c", {"x (1)", "y (2)"}}};
  report.files = {a, b};
  EXPECT_EQ(report.total_replacements(), 1u);
  EXPECT_EQ(report.total_warnings(), 2u);
  EXPECT_EQ(report.total_conflicts(), 2u);
}

TEST(ReportJson, PrettyAndCompactFormsAreByteExact) {
  EXPECT_EQ(to_pretty_json(MigrationReport{}), "{\n  \"files\": []\n}");
  EXPECT_EQ(to_compact_json(MigrationReport{}), "{\"files\":[]}");
  // Fields come in a fixed order, indented two spaces per level, with no final newline, and an
  // absent error is written as null.
  EXPECT_EQ(to_pretty_json(example_report()),
            R"json({
  "files": [
    {
      "file": "legacy/load.sql",
      "replacements": [
        {
          "original": "dbo.Orders",
          "model": "orders"
        }
      ],
      "warnings": [],
      "conflicts": [
        {
          "original": "customers",
          "candidates": [
            "customers (models/a/customers.sql)",
            "customers (models/b/customers.sql)"
          ]
        }
      ],
      "error": null
    }
  ]
})json");
  EXPECT_EQ(
      to_compact_json(MigrationReport{{FileReport::for_path("a.sql")}}),
      R"json({"files":[{"file":"a.sql","replacements":[],"warnings":[],"conflicts":[],"error":null}]})json");
}

TEST(ReportJson, StringsEscapeOnlyWhatJsonRequires) {
  FileReport file = FileReport::for_path("d\u00e9j\u00e0/x.sql");
  file.warnings.push_back({"\"Sales\".\"Orders\""});
  file.error = "a\\b/c\b\f\n\r\t\x1b\x01 \u00e9";
  EXPECT_EQ(to_compact_json(MigrationReport{{file}}),
            "{\"files\":[{\"file\":\"d\u00e9j\u00e0/x.sql\",\"replacements\":[],\"warnings\":[{"
            "\"original\":\"\\\"Sales\\\".\\\"Orders\\\"\"}],\"conflicts\":[],\"error\":\"a\\\\b/"
            "c\\b\\f\\n\\r\\t\\u001b\\u0001 \u00e9\"}]}");
}

TEST(ReportCsv, QuotesOnlyWhenNeededAndEndsRecordsWithLineFeeds) {
  EXPECT_EQ(to_csv(MigrationReport{}), "File,Type,Original_Table,Target_Or_Candidates\n");
  // Row types are "Replacement", "Warning" and "Error", but conflicts use lower-case "conflict".
  // Candidates are joined with " | ".
  EXPECT_EQ(to_csv(example_report()),
            "File,Type,Original_Table,Target_Or_Candidates\n"
            "legacy/load.sql,Replacement,dbo.Orders,orders\n"
            "legacy/load.sql,conflict,customers,customers (models/a/customers.sql) | customers "
            "(models/b/customers.sql)\n");

  FileReport file = FileReport::for_path("x, y.sql");
  file.replacements.push_back({"dbo.t", "m"});
  file.warnings.push_back({"\"Sales\".\"Orders\""});
  file.warnings.push_back({" spaced\u00e9 "});
  file.error = "Error : bad\r\nthing";
  FileReport silent = FileReport::for_path("silent.sql");
  // A field is quoted only when it holds a comma, a quote or a line break, with inner quotes
  // doubled. Surrounding spaces do not trigger quoting. Warnings and errors leave the last column
  // empty, and a file with no entries gives no rows.
  EXPECT_EQ(to_csv(MigrationReport{{file, silent}}),
            "File,Type,Original_Table,Target_Or_Candidates\n"
            "\"x, y.sql\",Replacement,dbo.t,m\n"
            "\"x, y.sql\",Warning,\"\"\"Sales\"\".\"\"Orders\"\"\",\n"
            "\"x, y.sql\",Warning, spaced\u00e9 ,\n"
            "\"x, y.sql\",Error,\"Error : bad\r\nthing\",\n");
}

class WriteReportFiles : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(WriteReportFiles, CreatesMissingFoldersAndReplacesOldFiles) {
  const auto folder = dir_.path() / "out" / "nested";
  dir_.write("out/nested/migration_report.csv", std::string(10000, 'x'));
  ::chmod((folder / "migration_report.csv").c_str(), 0640);
  EXPECT_EQ(write_report_files(example_report(), folder), std::nullopt);
  EXPECT_EQ(read_bytes(folder / "migration_report.json"), to_pretty_json(example_report()));
  EXPECT_EQ(read_bytes(folder / "migration_report.csv"), to_csv(example_report()));
  struct stat info {};
  ASSERT_EQ(::stat((folder / "migration_report.csv").c_str(), &info), 0);
  // Replacing the old CSV keeps its 0640 mode, while the newly created JSON gets 0666 less the
  // umask.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat((folder / "migration_report.json").c_str(), &info), 0);
  // umask can only be read by setting it, so it is set to 0 and then restored at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
  // Nothing but the two reports is left behind in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(WriteReportFiles, FailuresNameTheirStep) {
  dir_.write("blocker", "");
  const auto blocked = dir_.path() / "blocker" / "sub";
  EXPECT_EQ(
      write_report_files(MigrationReport{}, blocked),
      "Failed to create directories \"" + blocked.string() + "\": Not a directory (os error 20)");

  // A folder in place of the JSON file: the CSV of an earlier run stays untouched.
  std::filesystem::create_directories(dir_.path() / "r" / "migration_report.json");
  dir_.write("r/migration_report.csv", "old");
  EXPECT_EQ(write_report_files(MigrationReport{}, dir_.path() / "r"),
            "Failed to write JSON : Is a directory (os error 21)");
  EXPECT_EQ(read_bytes(dir_.path() / "r/migration_report.csv"), "old");

  std::filesystem::create_directories(dir_.path() / "c" / "migration_report.csv");
  EXPECT_EQ(write_report_files(MigrationReport{}, dir_.path() / "c"),
            "Failed to write CSV : Is a directory (os error 21)");
  // When the CSV fails, the JSON has already been written in full.
  EXPECT_EQ(read_bytes(dir_.path() / "c/migration_report.json"), "{\n  \"files\": []\n}");
}

}  // namespace
}  // namespace refwright::sql::report
