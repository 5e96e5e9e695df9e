#!/usr/bin/env bash
# The Debian package as a host receives it: built from a release tree, checked by
# lintian, and its systemd unit and timer checked by systemd-analyze (where there is one)
# against the PZLEVENT the package installs.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
cd "$PZL_TOP"

pzl_configure_and_build build-package -DCMAKE_BUILD_TYPE=Release -DPZL_TESTS=OFF
(cd build-package && rm -f ./*.deb && cpack -G DEB >cpack.log)
deb="$(ls build-package/*.deb)"

lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "lintian: $deb is clean"

if command -v systemd-analyze >/dev/null 2>&1; then
  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root/package"
  mkdir "$root/units"
  examples="$root/package/usr/share/doc/pzlsuite/examples"
  # The unit names /usr/bin/PZLEVENT; here it is checked against the package's own.
  sed "s|=/usr/bin/|=$root/package/usr/bin/|" "$examples/pzlevent.service" >"$root/units/pzlevent.service"
  cp "$examples/pzlevent.timer" "$root/units/"
  systemd-analyze verify --man=no "$root/units/pzlevent.service" "$root/units/pzlevent.timer"
  echo "systemd-analyze: the unit and the timer verify"
fi
