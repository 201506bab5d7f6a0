// libFuzzer target: parses the input in every dialect on a worker-sized stack; a parsed script must
// print back byte for byte, and visiting with every name replaced must not fail. Built with
// -DREFWRIGHT_FUZZ=ON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"
#include "worker_stack.h"

namespace {

void parse_and_print(std::string_view source) {
  for (int k = 0; k <= static_cast<int>(sqlkit::DialectKind::Generic); ++k) {
    auto script = sqlkit::parse(source, sqlkit::dialect(static_cast<sqlkit::DialectKind>(k)));
    if (!script.ok()) {
      if (script.error().message.empty() || script.error().line == 0) std::abort();
      continue;
    }
    if (sqlkit::print(*script) != source) std::abort();
    sqlkit::visit_relations(*script, [](sqlkit::RelationRef& ref) {
      if (ref.begin > ref.end) std::abort();
      ref.name.parts = {sqlkit::IdentPart{"{{ ref('x') }}", 0}};
      return sqlkit::VisitControl::Continue;
    });
    (void)sqlkit::print(*script);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  sqlkit::fuzzing::on_worker_stack([source] { parse_and_print(source); });
  return 0;
}
