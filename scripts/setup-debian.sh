#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zandorim needs, when any is missing.
# As root it installs them; otherwise it prints the apt-get line to run and fails.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev libxcb-xinput-dev fonts-dejavu-core xvfb xauth poppler-utils
  libpugixml-dev libgraphviz-dev nlohmann-json3-dev
  libglpk-dev
  libopenmpi-dev openmpi-bin
  clang libclang-rt-14-dev
  desktop-file-utils libxml2-utils dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Zandorim needs these packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
