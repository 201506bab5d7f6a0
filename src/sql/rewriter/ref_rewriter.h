#pragma once
// Settles every relation name of one parsed file: a conflict rule or a unique model replaces it by
// a ref() call; an ambiguous or unknown name is left as written. Every outcome lands in the report.

#include <span>
#include <string>
#include <string_view>

#include "config/schema.h"
#include "dbt/index.h"
#include "sql/normalizer/normalizer.h"
#include "sql/report/report.h"
#include "sqlkit/script.h"

namespace refwright::sql {

// "{{ ref('model') }}", with ' and \ in the model name escaped so the text cannot leave its quotes.
std::string ref_text(std::string_view model);

class RefRewriter {
 public:
  RefRewriter(report::FileReport report, const dbt::ResolutionIndex& index,
              const Normalizer& normalizer, std::span<const config::ConflictRule> rules,
              std::string_view script);

  // The visitor's hook; the visit always goes on.
  sqlkit::VisitControl pre_visit_relation(sqlkit::RelationRef& relation);
  void try_rewrite(sqlkit::RelationRef& relation);
  void apply_replacement(sqlkit::ObjectName& name, std::string original, std::string_view model);

  report::FileReport take_report() && { return std::move(report_); }

 private:
  // Names that can never mean a model (session objects, common table expressions) are reported
  // as not found and never rewritten, whatever the index or the rules say.
  void keep_local_name(std::string original, std::string_view what);

  report::FileReport report_;
  const dbt::ResolutionIndex& index_;
  const Normalizer& normalizer_;
  std::span<const config::ConflictRule> rules_;
  std::string_view script_;
};

}  // namespace refwright::sql
