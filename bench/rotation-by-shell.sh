#!/usr/bin/env bash
# The file moves of one set rotation done by a shell script with head, tail and cat, in
# the current folder: the yardstick pzlbench times PZLEVENT against. The hall-of-fame
# update, which PZLEVENT does as well, has no counterpart here.
# Usage: rotation-by-shell.sh plain|durable SET_SIZE SCORE_LINES
#   plain    leaves every write in the page cache;
#   durable  flushes each file it writes to disk, and the folder after each rename,
#            before the next step, as PZLEVENT does.
set -euo pipefail

mode="$1" set_size="$2" score_lines="$3"

flush() {
  if [[ "$mode" == durable ]]; then sync "$@"; fi
}

# A database loses its first puzzles: the rest goes to a new file, renamed over it.
keep_from() {
  tail -n "+$1" "$2" >"$2.new"
  flush "$2.new"
  mv "$2.new" "$2"
  flush .
}

# The queues in play go whole to the ends of their archives.
cat TIRZO.QUE >>TIRZOQUE.OLD
flush TIRZOQUE.OLD
printf 'NONE,00/00/00,0\r\n' >TIRZO.USR
flush TIRZO.USR
cat BONUS.QUE >>BONUSQUE.OLD
flush BONUSQUE.OLD
printf -v flags '%*s' "$set_size" ''
score_line=".............................., 0 ,${flags// /N},N"
for ((i = 0; i < score_lines; i++)); do printf '%s\r\n' "$score_line"; done >TIRZO.SCO
flush TIRZO.SCO
head -n "$set_size" TIRZO.DAT >TIRZO.QUE
flush TIRZO.QUE
keep_from "$((set_size + 1))" TIRZO.DAT
head -n 1 BONUS.DAT >BONUS.QUE
flush BONUS.QUE
keep_from 2 BONUS.DAT
printf 'NONE, 0 , 0 ,NONE,NONE, 0 ,NONE, 0 \r\n' >TIRZO.SAV
flush TIRZO.SAV
