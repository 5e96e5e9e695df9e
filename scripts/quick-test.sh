#!/usr/bin/env bash
# The unit tests alone, in the plain tree: the quick check while working. The full run
# (end to end, install, sanitizers, fuzzing, lint) is scripts/test.sh.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
cd "$PZL_TOP"

pzl_ensure_packages "${PZL_BUILD_PACKAGES[@]}" "${PZL_TEST_PACKAGES[@]}"
export PZL_PAUSE_SCALE=0
pzl_configure_and_build build-test -DCMAKE_BUILD_TYPE=Debug -DPZL_TESTS=ON -DPZL_SANITIZE=OFF
ctest --test-dir build-test --output-on-failure -j2 --label-exclude '^(e2e|install)$'
