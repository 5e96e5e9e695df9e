#!/usr/bin/env bash
# Build and run every test: once plainly, once under address and
# undefined-behaviour sanitizers.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
cd "$PZL_TOP"

pzl_ensure_packages

# Pauses in the programs are scaled to nothing while testing.
export PZL_PAUSE_SCALE=0

failed=()

run_tree() {
  local tree="$1"
  shift
  printf '\n==== %s (%s) ====\n\n' "$tree" "$*"
  if ! pzl_configure_and_build "$tree" "$@"; then
    printf '\n**** %s: build FAILED\n' "$tree"
    failed+=("$tree (build)")
    return 0
  fi
  if ! ctest --test-dir "$PZL_TOP/$tree" --output-on-failure -j2; then
    printf '\n**** %s: tests FAILED\n' "$tree"
    failed+=("$tree (tests)")
  fi
}

run_tree build-test -DCMAKE_BUILD_TYPE=Debug -DPZL_TESTS=ON -DPZL_SANITIZE=OFF
run_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DPZL_TESTS=ON -DPZL_SANITIZE=ON

echo
if ((${#failed[@]} > 0)); then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "All tests passed in build-test and build-asan."
