#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the project's C++ sources with the compile database
# of a build, a file per core at a time; prints the findings and a count per check and per file,
# and exits non-zero on any finding.
#   scripts/tidy.sh [build dir]      (default build/tidy, configured when it has no database)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${1:-build/tidy}"
jobs="${TIDY_JOBS:-$(nproc)}"

if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFWRIGHT_BUILD_TESTS=ON \
    -DREFWRIGHT_BUILD_TOOLS=ON >/dev/null
fi

# The project's own translation units in the database (not those of a build folder).
mapfile -t files < <(python3 - "$build/compile_commands.json" "$PWD" <<'PY'
import json, os, sys
root = sys.argv[2]
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + "/") and "/build" not in path[len(root):]:
        print(path)
PY
)

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2>/dev/null >"$log" || true

# A header's finding is reported once per file that includes it: each finding once.
findings="$(grep -E '^/.*: (warning|error): ' "$log" | sort -u || true)"
if [[ -z "$findings" ]]; then
  echo "clang-tidy: ${#files[@]} files, no findings"
  exit 0
fi
echo "$findings"
echo
echo "== findings per check"
sed -E 's/.*\[([^]]+)\]$/\1/' <<<"$findings" | sort | uniq -c | sort -rn
echo "== findings per file"
sed -E "s|^$PWD/||; s/:[0-9]+:[0-9]+: .*//" <<<"$findings" | sort | uniq -c | sort -rn
echo "clang-tidy: ${#files[@]} files, $(wc -l <<<"$findings") findings"
exit 1
