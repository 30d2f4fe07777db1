#!/usr/bin/env bash
# Builds Zandorim for installation and makes its Debian package in build-package/:
#   scripts/package-debian.sh          then   sudo apt install ./build-package/zandorim_*.deb
# JOBS=N limits the parallel compile jobs (default: every core).
# Prints the files the package installs and the packages it depends on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DZANDORIM_TESTS=OFF -DZANDORIM_BENCH=OFF >/dev/null
cmake --build build-package -j "${JOBS:-$(nproc)}"
(cd build-package && cpack -G DEB)
package=$(ls build-package/zandorim_*.deb | head -n 1)
dpkg-deb -c "$package"
dpkg-deb -f "$package" Package Version Depends
