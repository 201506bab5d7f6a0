/*
 * Tests of ResolutionIndex, filled by hand with models. Look-ups try the most qualified key first
 * and fall back to the bare name. disambiguate sorts a candidate list into NotFound, Unique or
 * Ambiguous by its length. The helpers build models and references, and found lists the paths a
 * look-up returns, in order.
 */
#include "dbt/index.h"

#include <gtest/gtest.h>

namespace refwright::dbt {
namespace {

ModelInfo model(std::string name, std::string path, std::optional<std::string> database = {},
                std::optional<std::string> schema = {}) {
  return ModelInfo{std::move(name), std::move(path), std::move(database), std::move(schema)};
}

sql::NormalizedRef ref(std::optional<std::string> database, std::optional<std::string> schema,
                       std::string table) {
  return sql::NormalizedRef{std::move(database), std::move(schema), std::move(table)};
}

// The paths of the candidates that a look-up finds, in order.
std::vector<std::string> found(const ResolutionIndex& index, const sql::NormalizedRef& reference) {
  std::vector<std::string> paths;
  for (const ModelInfo& candidate : index.lookup(reference)) paths.push_back(candidate.path);
  return paths;
}

using Paths = std::vector<std::string>;

// When the database or schema does not match, the look-up falls back to every model of that name.
// Matching ignores case, so "customers" finds the model named "Customers".
TEST(ResolutionIndex, FallsBackFromQualifiedToBareKeys) {
  ResolutionIndex index;
  index.insert(model("orders", "models/staging/orders.sql", {}, "staging"));
  index.insert(model("orders", "models/marts/orders.sql", {}, "marts"));
  index.insert(model("sales", "models/sales.sql", {}, "sales"));
  index.insert(model("Customers", "models/dw/Customers.sql", "dw", "core"));
  index.insert(model("events", "models/events.sql", "dw", {}));

  const Paths both = {"models/staging/orders.sql", "models/marts/orders.sql"};
  const struct {
    sql::NormalizedRef reference;
    Paths expected;
  } cases[] = {
      {ref({}, "staging", "orders"), {"models/staging/orders.sql"}},
      {ref({}, {}, "orders"), both},
      {ref({}, "finance", "orders"), both},
      {ref("x", "y", "orders"), both},
      {ref({}, "finance", "sales"), {"models/sales.sql"}},
      {ref("dw", "core", "customers"), {"models/dw/Customers.sql"}},
      {ref({}, "core", "customers"), {"models/dw/Customers.sql"}},
      {ref("other", "core", "customers"), {"models/dw/Customers.sql"}},
      {ref({}, {}, "customers"), {"models/dw/Customers.sql"}},
      // A database without a schema is only indexed by the bare name.
      {ref("dw", "x", "events"), {"models/events.sql"}},
      {ref({}, {}, "missing"), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(found(index, c.reference), c.expected) << c.reference.lookup_key();
  // The count is five, one per insert, though two of the models share a name.
  EXPECT_EQ(index.model_count(), 5u);
}

TEST(ResolutionIndex, DisambiguatesByCandidateCount) {
  ResolutionIndex index;
  // With no models inserted, the look-up is empty and disambiguate gives NotFound.
  EXPECT_TRUE(std::holds_alternative<NotFound>(
      ResolutionIndex::disambiguate(index.lookup(ref({}, {}, "orders")))));
  EXPECT_EQ(index.model_count(), 0u);

  const ModelInfo orders = model("Orders", "models/Orders.sql");
  index.insert(orders);
  const Resolution unique = ResolutionIndex::disambiguate(index.lookup(ref({}, {}, "orders")));
  ASSERT_TRUE(std::holds_alternative<Unique>(unique));
  EXPECT_EQ(std::get<Unique>(unique).model, orders);

  // The same file listed twice is not merged: every reference to it becomes ambiguous.
  index.insert(orders);
  const Resolution twice = ResolutionIndex::disambiguate(index.lookup(ref({}, {}, "orders")));
  ASSERT_TRUE(std::holds_alternative<Ambiguous>(twice));
  EXPECT_EQ(std::get<Ambiguous>(twice).candidates, (std::vector<ModelInfo>{orders, orders}));
}

}  // namespace
}  // namespace refwright::dbt
