#!/usr/bin/env bash
# Builds the sqlkit fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a number of seconds, seeded with the SQL corpus.
#   scripts/fuzz.sh [seconds] [corpus dir]
set -euo pipefail
seconds="${1:-600}"
here="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${2:-$here/../shared/corpus}"
out="${FUZZ_DIR:-$here/build-fuzz}"
mkdir -p "$out/new"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$here/src/sqlkit/include" -I "$here/src/sqlkit/src" \
  "$here"/src/sqlkit/src/*.cpp "$here/src/sqlkit/tools/fuzz_parse.cpp" -o "$out/fuzz_parse"
seeds=()
if [ -d "$corpus" ]; then
  for d in "$corpus"/*/; do seeds+=("$d"); done
fi
cd "$out"
exec ./fuzz_parse -max_total_time="$seconds" -max_len=65536 -timeout=60 -rss_limit_mb=4096 \
  -print_final_stats=1 new "${seeds[@]}"
