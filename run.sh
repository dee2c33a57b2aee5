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

# The data folder holds the settings file; the program expects it and never creates it.
# Found the way Qt finds the documents folder: the XDG setting, else ~/Documents.
docs="$HOME/Documents"
user_dirs="${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs"
if [ -f "$user_dirs" ]; then
  configured=$(sed -n 's/^XDG_DOCUMENTS_DIR="\(.*\)"$/\1/p' "$user_dirs" | sed "s|\$HOME|$HOME|")
  [ -n "$configured" ] && docs="$configured"
fi
mkdir -p "$docs/Quorvel"

exec "$build/bin/quorvel"
