#!/usr/bin/env bash
# Times a full unattended rotation (PZLEVENT) on a 600-puzzle database, side by side
# with the same file moves done by a shell script with head and tail.
# Usage: scripts/bench-event.sh [PZLEVENT binary] [runs]
set -euo pipefail

PROGRAM="$(realpath "${1:-$(dirname "$0")/../build/bin/PZLEVENT}")"
RUNS="${2:-20}"
[[ -x "$PROGRAM" ]] || { echo "No PZLEVENT at $PROGRAM: build it first, or name it." >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

crlf() { printf '%s\r\n' "$@"; }

# A game directory with a full regular database, a bonus database and a finished period.
make_game() {
  local dir="$1" i
  mkdir -p "$dir"
  crlf a b c d e 10 10 h 1 j k l >"$dir/GAME.CFG"
  for ((i = 1; i <= 600; i++)); do crlf "REGULAR PUZZLE NUMBER $i,Thing               "; done >"$dir/TIRZO.DAT"
  for ((i = 1; i <= 100; i++)); do crlf "BONUS PUZZLE NUMBER $i,Phrase              "; done >"$dir/BONUS.DAT"
  for ((i = 1; i <= 10; i++)); do crlf "QUEUED PUZZLE $i,Event               "; done >"$dir/TIRZO.QUE"
  crlf "QUEUED BONUS,Event               " >"$dir/BONUS.QUE"
  for ((i = 1; i <= 10; i++)); do crlf "PLAYER $i, $((100 - i)) ,YYYYYYYYYY,N"; done >"$dir/TIRZO.SCO"
  for ((i = 1; i <= 40; i++)); do crlf "$(printf '%-30s' "CHAMPION $i"),1,0,0,0,0,10"; done >"$dir/TIRZO.HOF"
}

# The puzzle and placeholder moves of a rotation, with head and tail.
shell_rotation() {
  head -n 10 TIRZO.QUE >>TIRZOQUE.OLD
  printf 'NONE,00/00/00,0\r\n' >TIRZO.USR
  head -n 1 BONUS.QUE >>BONUSQUE.OLD
  : >TIRZO.SCO
  for _ in 1 2 3 4 5 6 7 8 9 10; do printf '..............................,  0 ,NNNNNNNNNN,N\r\n'; done >TIRZO.SCO
  head -n 10 TIRZO.DAT >TIRZO.QUE
  tail -n +11 TIRZO.DAT >TIRZO.DAT.new && mv TIRZO.DAT.new TIRZO.DAT
  head -n 1 BONUS.DAT >BONUS.QUE
  tail -n +2 BONUS.DAT >BONUS.DAT.new && mv BONUS.DAT.new BONUS.DAT
  printf 'NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 \r\n' >TIRZO.SAV
}

# The same moves made as durable as PZLEVENT makes them: each file flushed to disk,
# and the folder after each rename, before the next step.
durable_shell_rotation() {
  head -n 10 TIRZO.QUE >>TIRZOQUE.OLD && sync TIRZOQUE.OLD
  printf 'NONE,00/00/00,0\r\n' >TIRZO.USR && sync TIRZO.USR
  head -n 1 BONUS.QUE >>BONUSQUE.OLD && sync BONUSQUE.OLD
  for _ in 1 2 3 4 5 6 7 8 9 10; do printf '..............................,  0 ,NNNNNNNNNN,N\r\n'; done >TIRZO.SCO
  sync TIRZO.SCO
  head -n 10 TIRZO.DAT >TIRZO.QUE && sync TIRZO.QUE
  tail -n +11 TIRZO.DAT >TIRZO.DAT.new && sync TIRZO.DAT.new && mv TIRZO.DAT.new TIRZO.DAT && sync .
  head -n 1 BONUS.DAT >BONUS.QUE && sync BONUS.QUE
  tail -n +2 BONUS.DAT >BONUS.DAT.new && sync BONUS.DAT.new && mv BONUS.DAT.new BONUS.DAT && sync .
  printf 'NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 \r\n' >TIRZO.SAV && sync TIRZO.SAV
}

make_game "$WORK/fixture"
for ((r = 1; r <= RUNS; r++)); do
  cp -r "$WORK/fixture" "$WORK/event$r"
  cp -r "$WORK/fixture" "$WORK/shell$r"
  cp -r "$WORK/fixture" "$WORK/durable$r"
done

now() { date +%s%N; }

start=$(now)
for ((r = 1; r <= RUNS; r++)); do (cd "$WORK/event$r" && env -i "$PROGRAM" game.cfg >/dev/null </dev/null); done
event_ns=$(($(now) - start))

start=$(now)
for ((r = 1; r <= RUNS; r++)); do (cd "$WORK/shell$r" && shell_rotation); done
shell_ns=$(($(now) - start))

start=$(now)
for ((r = 1; r <= RUNS; r++)); do (cd "$WORK/durable$r" && durable_shell_rotation); done
durable_ns=$(($(now) - start))
sync

# Both sides must have moved the same puzzles.
cmp -s "$WORK/event1/TIRZO.DAT" "$WORK/shell1/TIRZO.DAT" || { echo "TIRZO.DAT differs between the two sides" >&2; exit 1; }
cmp -s "$WORK/event1/TIRZO.QUE" "$WORK/shell1/TIRZO.QUE" || { echo "TIRZO.QUE differs between the two sides" >&2; exit 1; }

# PZLEVENT writes every file atomically and flushes it to disk before the next step;
# the plain script leaves its writes in the page cache, the durable one flushes as well.
awk -v runs="$RUNS" -v e="$event_ns" -v s="$shell_ns" -v d="$durable_ns" 'BEGIN {
  printf "PZLEVENT rotation, 600 puzzles:      %7.2f ms a run (%d runs)\n", e / runs / 1e6, runs
  printf "head/tail script, page cache only:   %7.2f ms a run  (PZLEVENT %.1f times as fast)\n", s / runs / 1e6, s / e
  printf "head/tail script, flushed like it:   %7.2f ms a run  (PZLEVENT %.1f times as fast)\n", d / runs / 1e6, d / e
  printf "goal: 5 times as fast\n"
}'
