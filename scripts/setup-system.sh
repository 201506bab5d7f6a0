#!/usr/bin/env bash
# Installs what building and testing refwright needs on Debian or Ubuntu: the missing system
# packages (apt-get) and the Python build and test tools (pip). Safe to run again; scripts/test.sh
# and scripts/example.sh source it so that its Python settings carry over.
set -euo pipefail

PYTHON="${PYTHON:-python3}"

refwright_packages=(
  libyaml-dev libicu-dev libtbb-dev libcli11-dev libspdlog-dev libfmt-dev nlohmann-json3-dev
  libgtest-dev clang clang-format clang-tidy pkg-config g++ python3-dev
)
# CMake and Ninja may come from pip as well; the Debian packages are needed only when neither is.
command -v cmake >/dev/null 2>&1 || refwright_packages+=(cmake)
command -v ninja >/dev/null 2>&1 || refwright_packages+=(ninja-build)
command -v "$PYTHON" >/dev/null 2>&1 || refwright_packages+=(python3)
"$PYTHON" -m pip --version >/dev/null 2>&1 || refwright_packages+=(python3-pip)

refwright_sudo=()
if [[ "$(id -u)" -ne 0 ]]; then refwright_sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

refwright_missing=()
for package in "${refwright_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    refwright_missing+=("$package")
  fi
done

if ((${#refwright_missing[@]} > 0)); then
  echo "Installing system packages: ${refwright_missing[*]}"
  "${refwright_sudo[@]+"${refwright_sudo[@]}"}" apt-get update -qq
  "${refwright_sudo[@]+"${refwright_sudo[@]}"}" apt-get install -y -qq --no-install-recommends \
    "${refwright_missing[@]}"
fi

# clang links sanitizer and libFuzzer builds only with its runtimes, which Debian ships apart
# (libclang-rt-N-dev, N the major version of clang): installed when a trial link fails.
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ - -fsanitize=fuzzer,address,undefined -o /dev/null >/dev/null 2>&1; then
  refwright_clang_major="$(clang++ -dumpversion | cut -d. -f1)"
  echo "Installing the runtimes of clang $refwright_clang_major"
  if ! "${refwright_sudo[@]+"${refwright_sudo[@]}"}" apt-get install -y -qq --no-install-recommends \
    "libclang-rt-$refwright_clang_major-dev"; then
    "${refwright_sudo[@]+"${refwright_sudo[@]}"}" apt-get update -qq
    "${refwright_sudo[@]+"${refwright_sudo[@]}"}" apt-get install -y -qq --no-install-recommends \
      "libclang-rt-$refwright_clang_major-dev"
  fi
fi

# Installing as root is the intended use on a build machine.
export PIP_ROOT_USER_ACTION=ignore
# A Debian-managed interpreter refuses pip installs unless told otherwise.
if "$PYTHON" -c 'import os, sys, sysconfig
sys.exit(0 if os.path.exists(os.path.join(sysconfig.get_path("stdlib"), "EXTERNALLY-MANAGED")) else 1)'; then
  export PIP_BREAK_SYSTEM_PACKAGES=1
fi

refwright_python_missing=()
# 1.0 reads [[tool.dynamic-metadata]], where the package takes its version from CMakeLists.txt.
"$PYTHON" -c 'import scikit_build_core, sys; sys.exit(int(scikit_build_core.__version__.split(".")[0]) < 1)' \
  2>/dev/null || refwright_python_missing+=("scikit-build-core>=1.0")
"$PYTHON" -c 'import pytest' 2>/dev/null || refwright_python_missing+=(pytest)
if ((${#refwright_python_missing[@]} > 0)); then
  echo "Installing Python packages: ${refwright_python_missing[*]}"
  "$PYTHON" -m pip install --quiet "${refwright_python_missing[@]}"
fi
