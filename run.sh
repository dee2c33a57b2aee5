#!/usr/bin/env bash
# Installs what is missing, builds Quorvel (Release), installs it for the current user and starts
# it in its program folder. With --install it stops after installing. With --package it builds
# the Debian package build/quorvel_<version>-<revision>_amd64.deb instead of installing.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound at
# start), without its -g and -O2: the Release tree stays one tree, whether it is installed for
# the user or packaged.
flags() {
    DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" |
        sed -e 's/\(^\| \)-g\( \|$\)/ /g' -e 's/\(^\| \)-O2\( \|$\)/ /g'
}
build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ "${1:-}" = "--package" ]; then
    exec ./scripts/make-package.sh "$build"
fi
./scripts/install-user.sh "$build"
if [ "${1:-}" = "--install" ]; then
    exit 0
fi

# The program looks for its manual and help pages in the folder it starts in.
cd "${XDG_DATA_HOME:-$HOME/.local/share}/quorvel"
exec ./quorvel
