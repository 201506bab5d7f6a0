#pragma once
// Comma-separated records: quoted only when needed, doubled inner quotes, line feed record ends.

#include <initializer_list>
#include <string>
#include <string_view>

namespace refwright::sql::report {

class CsvWriter {
 public:
  void write_record(std::initializer_list<std::string_view> fields);
  const std::string& text() const { return text_; }

 private:
  void write_field(std::string_view field);
  std::string text_;
};

}  // namespace refwright::sql::report
