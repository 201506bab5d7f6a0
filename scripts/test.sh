#!/usr/bin/env bash
# Sets everything up and runs every test: the C++ suites (CTest) and the Python suite (pytest)
# against the package installed from this checkout, then the SQL library's and the application's
# unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer (a clang build), a
# short smoke of each fuzz target on its seed corpus, and clang-tidy over the sources. Exits
# non-zero when any step fails.
#   FUZZ_SECONDS=20   seconds per fuzz target (0 skips the smoke)
#   RUN_TIDY=0        skips clang-tidy (scripts/tidy.sh, which fails on any finding)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source scripts/setup-system.sh
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-20}"

# Each step says its name and, when the next begins, how long it took.
step_name=""
step_started=$SECONDS
step() {
  if [[ -n "$step_name" ]]; then echo "== $step_name took $((SECONDS - step_started)) s"; fi
  step_name="$1"
  step_started=$SECONDS
  if [[ -n "$step_name" ]]; then echo "== $step_name"; fi
}

step "release build with -Werror, all C++ tests"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFWRIGHT_BUILD_TESTS=ON \
  -DREFWRIGHT_BUILD_TOOLS=OFF -DREFWRIGHT_WERROR=ON
cmake --build build/ci --parallel "$jobs"
ctest --test-dir build/ci --output-on-failure --parallel "$jobs"

step "Python package and its tests"
"$PYTHON" -m pip install --quiet ".[test]"
"$PYTHON" -m pytest tests/python -q

# One clang build serves the sanitizers and the fuzz targets; only the targets run here are built.
step "clang build with ASan + UBSan and the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build/ci-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DREFWRIGHT_BUILD_TESTS=ON -DREFWRIGHT_BUILD_TOOLS=OFF \
  -DREFWRIGHT_SANITIZE=ON -DREFWRIGHT_FUZZ=ON -DREFWRIGHT_WERROR=ON
cmake --build build/ci-asan --parallel "$jobs" --target sqlkit_tests refwright_unit_tests \
  fuzz_tokenize fuzz_parse fuzz_migrate

step "unit tests under ASan + UBSan"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --test-dir build/ci-asan --output-on-failure --parallel "$jobs"

if ((fuzz_seconds > 0)); then
  for target in fuzz_tokenize fuzz_parse fuzz_migrate; do
    step "fuzz smoke: $target, $fuzz_seconds s"
    found="build/ci-asan/fuzz/$target"
    rm -rf "$found" && mkdir -p "$found"
    "build/ci-asan/src/sqlkit/$target" -max_total_time="$fuzz_seconds" -timeout=10 -max_len=1048576 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/ci-asan/fuzz/" "$found" \
      src/sqlkit/tests/sql/*/ src/sqlkit/tests/fuzz_seeds
  done
fi

if [[ "${RUN_TIDY:-1}" == 1 ]]; then
  step "clang-tidy"
  scripts/tidy.sh build/ci
fi
step ""
