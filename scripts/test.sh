#!/usr/bin/env bash
# Sets everything up and runs every test: the C++ suites (CTest) and the Python suite (pytest)
# against the package installed from this checkout. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source scripts/setup-system.sh

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFWRIGHT_BUILD_TESTS=ON \
  -DREFWRIGHT_BUILD_TOOLS=OFF -DREFWRIGHT_WERROR=ON
cmake --build build/ci --parallel "$(nproc)"
ctest --test-dir build/ci --output-on-failure --parallel "$(nproc)"

"$PYTHON" -m pip install --quiet .
"$PYTHON" -m pytest tests/python -q
