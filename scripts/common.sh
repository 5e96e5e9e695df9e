# Shared helpers for the build scripts. Source it; do not run it.
# shellcheck shell=bash

# The repository's top folder, found from this file's own location.
PZL_TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the programs need to build, and those the tests need besides.
PZL_BUILD_PACKAGES=(cmake ninja-build g++)
PZL_TEST_PACKAGES=(libgtest-dev libgmock-dev libvterm-dev pkg-config groff-base clang libclang-rt-14-dev
                   clang-format clang-tidy lintian)

pzl_log() {
  printf '%s\n' "$*" >&2
}

pzl_package_installed() {
  local status
  status="$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]]
}

# pzl_ensure_packages PACKAGE...: make sure the packages are installed: install the
# missing ones when running as root, otherwise name them and stop.
pzl_ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    pzl_log "dpkg-query not found: this is not a Debian-style system."
    pzl_log "Install by hand: $*"
    exit 1
  fi
  local missing=() pkg
  for pkg in "$@"; do
    pzl_package_installed "$pkg" || missing+=("$pkg")
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  if [[ "$(id -u)" -eq 0 ]]; then
    pzl_log "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  else
    pzl_log "Missing packages: ${missing[*]}"
    pzl_log "Install them with:"
    pzl_log "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
}

# Compiler cache: used when present, never required.
pzl_ccache_args() {
  if command -v ccache >/dev/null 2>&1; then
    printf '%s\n' "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  fi
}

# pzl_configure_and_build TREE cmake-options...: configure TREE (relative to
# the top folder) with Ninja and build it with two jobs.
pzl_configure_and_build() {
  local tree="$1"
  shift
  local extra=()
  mapfile -t extra < <(pzl_ccache_args)
  cmake -S "$PZL_TOP" -B "$PZL_TOP/$tree" -G Ninja "${extra[@]}" "$@" || return 1
  cmake --build "$PZL_TOP/$tree" -j2 || return 1
}
