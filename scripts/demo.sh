#!/usr/bin/env bash
# Build the suite and start the main menu on a fresh copy of the demo game.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
cd "$PZL_TOP"

pzl_ensure_packages "${PZL_BUILD_PACKAGES[@]}"
pzl_configure_and_build build -DCMAKE_BUILD_TYPE=Release -DPZL_TESTS=OFF

if [[ ! -x build/bin/PZLMAINT ]]; then
  pzl_log "build/bin/PZLMAINT was not built; see the build output above."
  exit 1
fi

rm -rf demo-game
mkdir demo-game
cp demo/* demo-game/

cd demo-game
exec ../build/bin/PZLMAINT GAME.CFG
