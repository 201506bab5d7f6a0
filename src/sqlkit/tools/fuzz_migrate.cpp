// libFuzzer target: migrates the input in every dialect as the application does, each name it
// would settle replaced by a ref, on a worker-sized stack. The migrated text must parse again and
// offer no name to replace: a second run changes nothing. Built with -DREFWRIGHT_FUZZ=ON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"
#include "worker_stack.h"

namespace {

// What the application would rewrite when the name meant a model.
bool replaceable(const sqlkit::RelationRef& ref) {
  return ref.kind == sqlkit::RelationKind::Table && !ref.names_cte && !ref.name.parts.empty() &&
         !ref.name.parts.back().placeholder;
}

void migrate_twice(std::string_view source, const sqlkit::Dialect& dialect) {
  auto first = sqlkit::parse(source, dialect);
  if (!first.ok()) return;
  sqlkit::visit_relations(*first, [](sqlkit::RelationRef& ref) {
    // A model is named after the table, as the application's matches are.
    if (replaceable(ref))
      ref.name.parts = {sqlkit::IdentPart{"{{ ref('" + ref.name.parts.back().value + "') }}", 0}};
    return sqlkit::VisitControl::Continue;
  });
  const std::string migrated = sqlkit::print(*first);
  auto second = sqlkit::parse(migrated, dialect);
  if (!second.ok()) std::abort();  // the migrated text must read again
  sqlkit::visit_relations(*second, [](sqlkit::RelationRef& ref) {
    if (replaceable(ref)) std::abort();  // a second run would replace it
    return sqlkit::VisitControl::Continue;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  sqlkit::fuzzing::on_worker_stack([source] {
    for (int k = 0; k <= static_cast<int>(sqlkit::DialectKind::Generic); ++k)
      migrate_twice(source, sqlkit::dialect(static_cast<sqlkit::DialectKind>(k)));
  });
  return 0;
}
