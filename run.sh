#!/usr/bin/env bash
# Installs what is missing, builds Quorvel (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

# The bar-code typefaces go to ~/.local/share/fonts/quorvel/; the install refreshes fc-cache.
cmake --install "$build" --component fonts >/dev/null

exec "$build/bin/quorvel"
