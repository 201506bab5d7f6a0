#pragma once
// Files the tests read and, after a deliberate change, rewrite: golden expectations, the corpus
// lists, the generated capability page.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace sqlkit::testing_files {

// The whole file, bytes as they are; empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// SQLKIT_UPDATE_GOLDEN=1: tests rewrite what they compare with instead of failing.
inline bool updating() {
  const char* flag = std::getenv("SQLKIT_UPDATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

}  // namespace sqlkit::testing_files
