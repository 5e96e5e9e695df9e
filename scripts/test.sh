#!/usr/bin/env bash
# Build and run every test: once plainly, once under address and
# undefined-behaviour sanitizers.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
cd "$PZL_TOP"

pzl_ensure_packages "${PZL_BUILD_PACKAGES[@]}" "${PZL_TEST_PACKAGES[@]}"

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
  if ! ctest --test-dir "$PZL_TOP/$tree" --output-on-failure -j2 2>&1 | tee "$PZL_TOP/$tree/ctest.log"; then
    printf '\n**** %s: tests FAILED\n' "$tree"
    failed+=("$tree (tests)")
  fi
}

run_tree build-test -DCMAKE_BUILD_TYPE=Debug -DPZL_TESTS=ON -DPZL_SANITIZE=OFF
run_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DPZL_TESTS=ON -DPZL_SANITIZE=ON

printf '\n==== package (lintian, systemd-analyze) ====\n\n'
if ! bash scripts/package-check.sh; then
  failed+=("package")
fi

printf '\n==== lint (clang-format, clang-tidy) ====\n\n'
if bash scripts/lint.sh; then
  echo "lint: clean"
else
  failed+=("lint")
fi

# Fuzzing: every reader of outside input, for a short fixed time each, with clang's
# libFuzzer and the sanitizers. A crash is saved under build-fuzz/crashes/: add it to
# tests/fuzz/corpus/<target>/ with the fix.
fuzz_seconds="${PZL_FUZZ_SECONDS:-20}"
printf '\n==== build-fuzz (libFuzzer, %s s a target) ====\n\n' "$fuzz_seconds"
if ! CXX=clang++ pzl_configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPZL_FUZZ=ON -DPZL_SANITIZE=ON; then
  failed+=("build-fuzz (build)")
else
  mkdir -p build-fuzz/crashes
  for target in build-fuzz/fuzz/fuzz_*; do
    name="$(basename "$target")"
    corpus="tests/fuzz/corpus/${name#fuzz_}"
    work="build-fuzz/corpus/${name#fuzz_}"
    mkdir -p "$work"
    if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/ \
        "$work" "$corpus" >"build-fuzz/$name.log" 2>&1; then
      printf '%s: %s\n' "$name" "$(grep -m1 -E '^stat::number_of_executed_units' "build-fuzz/$name.log" || echo done)"
    else
      tail -n 30 "build-fuzz/$name.log"
      failed+=("$name (fuzzing found a crash)")
    fi
  done
fi

# One closing line for both trees, from ctest's own summaries.
passed=0
failed_count=0
for log in build-test/ctest.log build-asan/ctest.log; do
  summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" 2>/dev/null | tail -n 1 || true)"
  if [[ "$summary" =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed_count=$((failed_count + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
done

echo
if ((${#failed[@]} > 0)); then
  printf 'FAILED: %s\n' "${failed[@]}"
  printf 'tests: %d passed, %d failed\n' "$passed" "$failed_count"
  exit 1
fi
echo "All tests passed in build-test and build-asan; fuzzing found no crash."
printf 'tests: %d passed, %d failed\n' "$passed" "$failed_count"
