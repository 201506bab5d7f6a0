#!/usr/bin/env bash
# Sets everything up, installs refwright from this checkout and migrates a copy of the bundled
# example project (examples/): the files in the checkout are never touched.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source scripts/setup-system.sh
"$PYTHON" -m pip install --quiet .

refwright_bin="$(command -v refwright || true)"
if [[ -z "$refwright_bin" ]]; then
  refwright_bin="$("$PYTHON" -c 'import sysconfig; print(sysconfig.get_path("scripts"))')/refwright"
fi

workdir="$(mktemp -d "${TMPDIR:-/tmp}/refwright-example.XXXXXX")"
cp -R examples/. "$workdir/"
cd "$workdir"
echo "Example project copied to $workdir"

for dialect in mssql postgres; do
  echo
  echo "== refwright on legacy/$dialect (dialect $dialect)"
  "$refwright_bin" --project-dir . --sql-path "legacy/$dialect" --dialect "$dialect" \
    --config migrate_config.yml --report-dir "reports/$dialect"
  echo "Reports: $workdir/reports/$dialect/migration_report.json"
  echo "         $workdir/reports/$dialect/migration_report.csv"
done

echo
echo "== CSV report of legacy/mssql"
cat reports/mssql/migration_report.csv
echo
echo "== legacy/mssql/load_orders.sql, before and after"
diff -u legacy/mssql/load_orders.sql legacy/mssql/load_orders.sql.migrated || true
