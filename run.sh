#!/usr/bin/env bash
# Installs what is missing, builds Quorvel (Release), installs it for the current user and starts
# it in its program folder. With --install it stops after installing.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

./scripts/install-user.sh "$build"
if [ "${1:-}" = "--install" ]; then
    exit 0
fi

# The program looks for its manual and help pages in the folder it starts in.
cd "${XDG_DATA_HOME:-$HOME/.local/share}/quorvel"
exec ./quorvel
