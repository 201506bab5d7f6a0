#!/usr/bin/env bash
# Builds a sqlkit fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# through CMake and runs it for a number of seconds, seeded with the golden files, the extra seeds
# and the SQL corpus. New inputs that reach new code are kept in the build folder between runs.
#   scripts/fuzz.sh [seconds] [corpus dir]
#   FUZZ_TARGET=fuzz_tokenize scripts/fuzz.sh 600     (default: fuzz_parse; also fuzz_migrate)
set -euo pipefail
seconds="${1:-600}"
here="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${2:-$here/../shared/corpus}"
target="${FUZZ_TARGET:-fuzz_parse}"
build="${FUZZ_DIR:-$here/build/fuzz}"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DREFWRIGHT_FUZZ=ON -DREFWRIGHT_BUILD_TESTS=OFF \
  -DREFWRIGHT_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --target "$target" --parallel 2

seeds=("$here"/src/sqlkit/tests/sql/*/ "$here/src/sqlkit/tests/fuzz_seeds")
if [ -d "$corpus" ]; then
  for d in "$corpus"/*/; do seeds+=("$d"); done
fi
mkdir -p "$build/found/$target"
exec "$build/src/sqlkit/$target" -max_total_time="$seconds" -max_len=1048576 -timeout=60 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/" "$build/found/$target" \
  "${seeds[@]}"
