#include "pipeline/runner/worker_count.h"

#include <oneapi/tbb/info.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace refwright::pipeline::runner {

std::optional<int> parse_worker_count(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

int worker_count(bool multithreading) {
  if (!multithreading) return 1;
  if (const char* setting = std::getenv("REFWRIGHT_NUM_THREADS")) {
    if (auto count = parse_worker_count(setting)) return *count;
  }
  return std::max(1, tbb::info::default_concurrency());
}

}  // namespace refwright::pipeline::runner
