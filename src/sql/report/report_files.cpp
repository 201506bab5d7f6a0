/*
 * Turns a MigrationReport into pretty JSON, compact JSON or CSV text, and writes the two report
 * files. Both JSON forms come from the one document built by to_document and differ only in
 * indentation. The CSV flattens every item into one row under a fixed header. write_report_files
 * makes the folder, writes the JSON file, then the CSV file, and stops at the first failure with
 * its message.
 */
#include "sql/report/report_files.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "sql/report/csv_writer.h"
#include "support/atomic_file.h"
#include "support/log.h"
#include "support/os_error.h"
#include "support/text.h"

namespace refwright::sql::report {

namespace {

using Json = nlohmann::ordered_json;

// ordered_json keeps insertion order, so each entry's keys come out as file, replacements,
// warnings, conflicts, error, in the order they are set below.
Json to_document(const MigrationReport& report) {
  Json files = Json::array();
  for (const FileReport& file : report.files) {
    Json replacements = Json::array();
    for (const Replacement& replacement : file.replacements) {
      replacements.push_back(
          Json{{"original", replacement.original}, {"model", replacement.model}});
    }
    Json warnings = Json::array();
    for (const Warning& warning : file.warnings) {
      warnings.push_back(Json{{"original", warning.original}});
    }
    Json conflicts = Json::array();
    for (const ConflictRef& conflict : file.conflicts) {
      conflicts.push_back(
          Json{{"original", conflict.original}, {"candidates", conflict.candidates}});
    }
    Json entry = Json::object();
    entry["file"] = file.file;
    entry["replacements"] = std::move(replacements);
    entry["warnings"] = std::move(warnings);
    entry["conflicts"] = std::move(conflicts);
    // A file without an error still gets the key, as JSON null, so every entry carries the same
    // five keys.
    entry["error"] = file.error ? Json(*file.error) : Json(nullptr);
    files.push_back(std::move(entry));
  }
  Json document = Json::object();
  document["files"] = std::move(files);
  return document;
}

// An indent of -1 gives a single line with no added whitespace; 2 gives two-space indentation.
std::string serialize(const MigrationReport& report, int indent) {
  // Texts are valid UTF-8 already; replacing keeps a stray byte from aborting the report.
  return to_document(report).dump(indent, ' ', false, Json::error_handler_t::replace);
}

constexpr std::string_view kCandidateSeparator = " | ";

// For {"a (x)", "b (y)"} the result is "a (x) | b (y)". A single candidate comes back as it is,
// and none gives an empty field.
std::string joined_candidates(const std::vector<std::string>& candidates) {
  std::string joined;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0) joined += kCandidateSeparator;
    joined += candidates[i];
  }
  return joined;
}

}  // namespace

std::string to_pretty_json(const MigrationReport& report) {
  return serialize(report, 2);
}

std::string to_compact_json(const MigrationReport& report) {
  return serialize(report, -1);
}

// Within each file, rows come in this order: replacements, warnings, conflicts, then the error. A
// file with no items and no error adds no row, and an empty report is only the header.
std::string to_csv(const MigrationReport& report) {
  CsvWriter csv;
  csv.write_record({"File", "Type", "Original_Table", "Target_Or_Candidates"});
  for (const FileReport& file : report.files) {
    for (const Replacement& replacement : file.replacements) {
      csv.write_record({file.file, "Replacement", replacement.original, replacement.model});
    }
    for (const Warning& warning : file.warnings) {
      csv.write_record({file.file, "Warning", warning.original, ""});
    }
    for (const ConflictRef& conflict : file.conflicts) {
      csv.write_record(
          {file.file, "conflict", conflict.original, joined_candidates(conflict.candidates)});
    }
    if (file.error) csv.write_record({file.file, "Error", *file.error, ""});
  }
  return csv.text();
}

std::optional<std::string> make_report_dir(const std::filesystem::path& report_dir) {
  // create_directories with an error_code reports failure instead of throwing, and a folder that
  // already exists is not an error.
  if (report_dir.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(report_dir, error);
  if (!error) return std::nullopt;
  return fmt::format("Failed to create directories {}: {}", quoted_path(report_dir),
                     os_error_message(error.value()));
}

std::optional<std::string> write_report_files(const MigrationReport& report,
                                              const std::filesystem::path& report_dir,
                                              bool durable) {
  // Made again: the folder may have gone while the files were migrated.
  if (auto failure = make_report_dir(report_dir)) return failure;
  const std::filesystem::path json_path = report_dir / "migration_report.json";
  const std::filesystem::path csv_path = report_dir / "migration_report.csv";
  // The JSON file is written first. If it fails, the CSV is not attempted; if the CSV fails, the
  // JSON file already written stays in place.
  if (auto failure = write_file_atomically(json_path, to_pretty_json(report), durable)) {
    return fmt::format("Failed to write JSON : {}", *failure);
  }
  if (auto failure = write_file_atomically(csv_path, to_csv(report), durable)) {
    return fmt::format("Failed to write CSV : {}", *failure);
  }
  // The paths are logged only after both files were written.
  log_record(
      spdlog::level::info, "refwright::app",
      fmt::format("Reports written : {}, {}", quoted_path(json_path), quoted_path(csv_path)));
  return std::nullopt;
}

}  // namespace refwright::sql::report
