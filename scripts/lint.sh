#!/usr/bin/env bash
# The layout and the static checks: every source as .clang-format lays it out, and the
# program sources clean under .clang-tidy. Needs the compile commands of build-test.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --style=file --dry-run --Werror "${sources[@]}"

mapfile -t programs < <(git ls-files 'common/*.cpp' 'rotation/*.cpp' 'menu/*.cpp' 'event/*.cpp' 'entry/*.cpp' \
  'import/*.cpp' 'dupcheck/*.cpp' 'recycle/*.cpp' 'init/*.cpp')
# clang-tidy counts the warnings it suppressed in system headers on every file: noise.
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
status=0
clang-tidy --quiet -p build-test "${programs[@]}" >"$report" 2>&1 || status=$?
grep -v 'warnings generated\.$' "$report" || true
exit "$status"
