/*
 * Decides, for each relation name the visitor hands over, whether it becomes a dbt ref() call, and
 * records the outcome in one file's report. pre_visit_relation forwards to try_rewrite.
 * try_rewrite screens out table functions and local names, then checks the conflict rules for this
 * script, and only then asks the resolution index. apply_replacement overwrites the name in place,
 * so print later emits the ref text. The index, normalizer, rules and script name are held by
 * reference or view and must outlive the rewriter. take_report moves the report out once the visit
 * ends.
 */
#include "sql/rewriter/ref_rewriter.h"

#include <fmt/format.h>

#include <variant>

#include "support/log.h"

namespace refwright::sql {
namespace {

constexpr std::string_view kTarget = "refwright::sql::rewriter";

std::string candidate_text(const dbt::ModelInfo& model) {
  return fmt::format("{} ({})", model.name, model.path);
}

}  // namespace

std::string ref_text(std::string_view model) {
  std::string escaped;
  escaped.reserve(model.size());
  for (char c : model) {
    if (c == '\'' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return fmt::format("{{{{ ref('{}') }}}}", escaped);
}

RefRewriter::RefRewriter(report::FileReport report, const dbt::ResolutionIndex& index,
                         const Normalizer& normalizer, std::span<const config::ConflictRule> rules,
                         std::string_view script)
    : report_(std::move(report)),
      index_(index),
      normalizer_(normalizer),
      rules_(rules),
      script_(script) {}

sqlkit::VisitControl RefRewriter::pre_visit_relation(sqlkit::RelationRef& relation) {
  try_rewrite(relation);
  return sqlkit::VisitControl::Continue;
}

// The checks run in a fixed order: table functions are skipped without a report entry, local names
// become warnings, a matching rule beats the index, and the index is asked last.
void RefRewriter::try_rewrite(sqlkit::RelationRef& relation) {
  // A table function is a call, not a name of stored data: nothing to settle.
  if (relation.kind == sqlkit::RelationKind::TableFunction) return;
  // The name is captured before any rewrite, because apply_replacement overwrites it and the
  // report must keep the text as written.
  std::string original = sqlkit::to_sql(relation.name);
  switch (relation.kind) {
    case sqlkit::RelationKind::TempTable:
      return keep_local_name(std::move(original), "a temporary table");
    case sqlkit::RelationKind::TableVariable:
      return keep_local_name(std::move(original), "a table variable");
    default:
      break;
  }
  if (relation.names_cte) return keep_local_name(std::move(original), "a common table expression");
  // Which table it is will only be known once the other tool has filled the placeholder in.
  if (!relation.name.parts.empty() && relation.name.parts.back().placeholder)
    return keep_local_name(std::move(original), "a table named by a placeholder");

  const NormalizedRef normalized = normalizer_.normalize(relation.name);
  const std::string key = normalized.lookup_key();
  // The first rule whose script and table both equal this file's script and the normalized lookup
  // key wins; both comparisons are exact.
  for (const config::ConflictRule& rule : rules_) {
    if (rule.script == script_ && rule.table == key) {
      apply_replacement(relation.name, std::move(original), rule.model);
      return;
    }
  }

  const dbt::Resolution resolution = dbt::ResolutionIndex::disambiguate(index_.lookup(normalized));
  if (const auto* unique = std::get_if<dbt::Unique>(&resolution)) {
    apply_replacement(relation.name, std::move(original), unique->model.name);
  } else if (const auto* ambiguous = std::get_if<dbt::Ambiguous>(&resolution)) {
    // Checking the level first skips building the message when warnings are not logged.
    if (log_enabled(spdlog::level::warn, kTarget)) {
      log_record(spdlog::level::warn, kTarget,
                 fmt::format("{}: ambiguous reference '{}' -> {} candidates models - reference "
                             "conserved.",
                             script_, original, ambiguous->candidates.size()));
    }
    report::ConflictRef conflict{std::move(original), {}};
    conflict.candidates.reserve(ambiguous->candidates.size());
    for (const dbt::ModelInfo& model : ambiguous->candidates) {
      conflict.candidates.push_back(candidate_text(model));
    }
    report_.conflicts.push_back(std::move(conflict));
  } else {
    if (log_enabled(spdlog::level::debug, kTarget)) {
      log_record(spdlog::level::debug, kTarget,
                 fmt::format("{}: There isn't any dbt model found for '{}', reference conserved.",
                             script_, original));
    }
    // A name the index does not know is reported as a warning, the same outcome as a local name.
    report_.warnings.push_back({std::move(original)});
  }
}

void RefRewriter::keep_local_name(std::string original, std::string_view what) {
  if (log_enabled(spdlog::level::debug, kTarget)) {
    log_record(spdlog::level::debug, kTarget,
               fmt::format("{}: '{}' names {}, reference conserved.", script_, original, what));
  }
  report_.warnings.push_back({std::move(original)});
}

void RefRewriter::apply_replacement(sqlkit::ObjectName& name, std::string original,
                                    std::string_view model) {
  // All parts collapse into one bare part holding the ref text, which to_sql writes verbatim. For
  // example, dbo.Orders resolved to model orders becomes the single part {{ ref('orders') }}.
  name.parts.assign(1, sqlkit::IdentPart{ref_text(model), 0});
  report_.replacements.push_back({std::move(original), std::string(model)});
}

}  // namespace refwright::sql
