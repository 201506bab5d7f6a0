/*
 * Builds CSV text in memory, one record per call, with newline-terminated rows.
 */
#include "sql/report/csv_writer.h"

namespace refwright::sql::report {

void CsvWriter::write_record(std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) text_ += ',';
    first = false;
    write_field(field);
  }
  text_ += '\n';
}

void CsvWriter::write_field(std::string_view field) {
  // Fields quote only when needed. Inside quotes each quote is doubled, so a"b becomes "a""b",
  // while plain fields pass through unchanged.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    text_ += field;
    return;
  }
  text_ += '"';
  for (char c : field) {
    if (c == '"') text_ += '"';
    text_ += c;
  }
  text_ += '"';
}

}  // namespace refwright::sql::report
