#!/usr/bin/env bash
# Installs the Debian packages Quorvel needs to build, run and test, when any is missing; with
# package names as arguments, those instead (the packaging tools, a benchmark's peers).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-pdf-dev libgl-dev
  zlib1g-dev libjpeg-dev libgif-dev libfreetype-dev libfontconfig-dev
  python3 python3-fonttools fonts-ocr-b fontconfig fonts-liberation
  libgtest-dev libbenchmark-dev libzxing-dev
  # the QR code beside the EAN (picture/QrSymbol): its encoder, libqrencode4 with it
  libqrencode-dev
  xvfb xauth xclip xdotool libxcb1-dev
  # the tests that need a window manager (tests/app/under_openbox.sh)
  openbox x11-utils
  libreoffice-writer-nogui desktop-file-utils
  # the package's install and manual pages (tests/package/): AppStream's validator, groff
  appstream groff-base
  # the picture and document tests: a second decoder, and the programs that rasterise SVG, PDF
  # and EPS or read PDF and HTML back
  zbar-tools librsvg2-bin poppler-utils ghostscript libxml2-utils
  # the fuzzers (scripts/fuzz.sh): the release's clang with libFuzzer and the sanitizers'
  # runtimes, and its clang-tidy for scripts/tidy.sh (scripts/clang-tools.sh finds them)
  clang libclang-rt-dev clang-tidy
  # the Calc functions: the LibreOffice SDK to build them, Calc and its Python bridge to test
  # them (tests/calc/calc_test.py runs on /usr/bin/python3)
  libreoffice-dev libreoffice-calc-nogui python3-uno
  # bench/pictures-vs-zint.sh
  zint time heaptrack
)

[ $# -eq 0 ] || packages=("$@")
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# libclang-rt-dev came to Debian 12 in a point release; where the lists lack it, the runtimes
# of the release's default clang (the version that the package clang depends on) stand in.
for i in "${!missing[@]}"; do
  if [ "${missing[i]}" = libclang-rt-dev ] &&
      ! apt-cache policy libclang-rt-dev | grep -q 'Candidate: [0-9]'; then
    version=$(apt-cache depends clang | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
    missing[i]=libclang-rt-${version:?no default clang in the package lists}-dev
  fi
done
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
