#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test offscreen, checks the sources with clang-tidy, then runs each fuzzer for a
# few seconds.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build/asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# The build's typefaces, never the user's installed copies; its cache stays in the build tree.
export FONTCONFIG_FILE=$PWD/$build/fonts/fonts.conf
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$build" && ctest --output-on-failure -j "$(nproc)")

# The rules of .clang-tidy on the program's own sources.
./scripts/tidy.sh "$build"

# Each fuzzer for a few seconds from its committed seeds, built with clang in build/fuzz.
./scripts/fuzz.sh --seeds-only --seconds 5
