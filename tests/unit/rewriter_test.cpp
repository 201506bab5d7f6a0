// How one relation name is settled: rules, then the index; local names are never rewritten.

#include <gtest/gtest.h>

#include "config/schema.h"
#include "dbt/index.h"
#include "sql/rewriter/ref_rewriter.h"

namespace refwright::sql {
namespace {

// Builds a FROM-role reference whose name is the given parts; each part's second value is its
// quote character, with 0 meaning unquoted, and the two trailing zeros are passed as they stand.
sqlkit::RelationRef relation(std::vector<sqlkit::IdentPart> parts,
                             sqlkit::RelationKind kind = sqlkit::RelationKind::Table,
                             bool names_cte = false) {
  return sqlkit::RelationRef{
      sqlkit::ObjectName{std::move(parts)}, sqlkit::RelationRole::From, kind, names_cte, 0, 0};
}

// Each test gets a fresh index and rule list: "Orders" has one model, "customers" has two models
// in different folders, and both rules belong to legacy/load.sql.
class RewriterTest : public ::testing::Test {
 protected:
  RewriterTest() {
    index_.insert({"Orders", "models/staging/Orders.sql", std::nullopt, std::string("staging")});
    index_.insert({"customers", "models/a/customers.sql", std::nullopt, std::nullopt});
    index_.insert({"customers", "models/b/customers.sql", std::nullopt, std::nullopt});
    rules_.push_back({"legacy/load.sql", "dbo.payments", "payments_v2"});
    rules_.push_back({"legacy/load.sql", "DBO.Refunds", "refunds"});
  }

  // Runs one rewriter on one reference with a report started for `script`, requires the visit to
  // continue the walk, and moves the finished report out; `ref` is changed in place when it is
  // rewritten.
  report::FileReport settle(sqlkit::RelationRef& ref, std::string_view script = "legacy/load.sql") {
    RefRewriter rewriter(report::FileReport::for_path(script), index_, normalizer_, rules_, script);
    EXPECT_EQ(rewriter.pre_visit_relation(ref), sqlkit::VisitControl::Continue);
    return std::move(rewriter).take_report();
  }

  dbt::ResolutionIndex index_;
  DefaultNormalizer normalizer_;
  std::vector<config::ConflictRule> rules_;
};

// The name has two parts, but the reference is settled by its model, and the whole name, schema
// included, becomes one ref while the report keeps the bracket quoting as written.
TEST_F(RewriterTest, UniqueModelReplacesTheWholeNameAndKeepsQuotingInTheReport) {
  auto ref = relation({{"dbo", 0}, {"Orders", '['}});
  const report::FileReport report = settle(ref);
  ASSERT_EQ(report.replacements.size(), 1u);
  EXPECT_EQ(report.replacements[0].original, "dbo.[Orders]");
  EXPECT_EQ(report.replacements[0].model, "Orders");
  EXPECT_EQ(sqlkit::to_sql(ref.name), "{{ ref('Orders') }}");
  EXPECT_TRUE(report.warnings.empty());
  EXPECT_TRUE(report.conflicts.empty());
}

// Two index entries share the name, so nothing is rewritten: the conflict lists each candidate as
// "name (path)" in the order the fixture inserted them, and the SQL keeps its double quotes.
TEST_F(RewriterTest, AmbiguousNameIsKeptWithItsCandidatesInIndexOrder) {
  auto ref = relation({{"customers", '"'}});
  const report::FileReport report = settle(ref);
  ASSERT_EQ(report.conflicts.size(), 1u);
  EXPECT_EQ(report.conflicts[0].original, "\"customers\"");
  EXPECT_EQ(report.conflicts[0].candidates,
            (std::vector<std::string>{"customers (models/a/customers.sql)",
                                      "customers (models/b/customers.sql)"}));
  EXPECT_EQ(sqlkit::to_sql(ref.name), "\"customers\"");
}

// A rule applies only when its script matches the running script and its key equals the name
// lower-cased; a reference that no rule and no index entry settles gets one warning instead.
TEST_F(RewriterTest, RulesWinExactlyInTheirOwnScript) {
  struct Case {
    std::vector<sqlkit::IdentPart> parts;
    std::string_view script;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {{{"dbo", 0}, {"Payments", 0}}, "legacy/load.sql", true},    // key is lower case
      {{{"dbo", 0}, {"Payments", 0}}, "legacy/other.sql", false},  // other script
      {{{"payments", 0}}, "legacy/load.sql", false},               // other key
      {{{"dbo", 0}, {"refunds", 0}}, "legacy/load.sql", false},    // rule with capitals
  };
  for (const Case& c : cases) {
    auto ref = relation(c.parts);
    const report::FileReport report = settle(ref, c.script);
    EXPECT_EQ(report.replacements.size(), c.replaced ? 1u : 0u) << sqlkit::to_sql(ref.name);
    if (c.replaced) {
      EXPECT_EQ(report.replacements[0].model, "payments_v2");
      EXPECT_EQ(sqlkit::to_sql(ref.name), "{{ ref('payments_v2') }}");
    } else {
      EXPECT_EQ(report.warnings.size(), 1u);
    }
  }
}

TEST_F(RewriterTest, LocalNamesAreReportedButNeverRewritten) {
  // A CTE name, a temp table and a table variable each give exactly one warning that carries the
  // original text, and the reference text is left unchanged.
  for (auto ref : {relation({{"orders", 0}}, sqlkit::RelationKind::Table, /*names_cte=*/true),
                   relation({{"#orders", 0}}, sqlkit::RelationKind::TempTable),
                   relation({{"@orders", 0}}, sqlkit::RelationKind::TableVariable)}) {
    const std::string before = sqlkit::to_sql(ref.name);
    const report::FileReport report = settle(ref);
    EXPECT_TRUE(report.replacements.empty());
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].original, before);
    EXPECT_EQ(sqlkit::to_sql(ref.name), before);
  }
  // A table function is outside the rewriter's scope: it gives no replacement, warning or conflict
  // at all.
  auto function = relation({{"generate_series", 0}}, sqlkit::RelationKind::TableFunction);
  const report::FileReport report = settle(function);
  EXPECT_TRUE(report.replacements.empty() && report.warnings.empty() && report.conflicts.empty());
}

TEST(RefText, ModelNamesCannotLeaveTheirQuotes) {
  EXPECT_EQ(ref_text("orders"), "{{ ref('orders') }}");
  // Backslash and single quote are both escaped with a backslash, so o'rders\x becomes o\'rders\\x
  // and the model name cannot end the ref string early.
  EXPECT_EQ(ref_text("o'rders\\x"), "{{ ref('o\\'rders\\\\x') }}");
}

}  // namespace
}  // namespace refwright::sql
