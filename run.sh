#!/usr/bin/env bash
# Installs what is missing, builds Quorvel (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

echo "Built build/bin/quorvel-encode."
