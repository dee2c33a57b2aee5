#!/usr/bin/env bash
# Makes the Debian package of a built Release tree with CPack (the install rules of the component
# "system", packaging/CMakeLists.txt) and checks it: the desktop entry and the AppStream entry
# in the package validate, and lintian finds no error and no warning that is not overridden.
# Run by `./run.sh --package`, which builds the tree first.
# Usage: scripts/make-package.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

# The packaging tools, when any is missing: dpkg-shlibdeps (dpkg-dev) and the three checkers.
"$root/scripts/install-deps.sh" dpkg-dev lintian appstream desktop-file-utils

# The version CMake gave the package for this Debian release (7.0-1~deb12, 7.0-1~deb13).
version=$(sed -n '1s/^quorvel (\([^)]*\)).*/\1/p' "$build/packaging/changelog.Debian")
deb=$build/quorvel_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$build" && cpack --config CPackConfig.cmake)
[ -f "$deb" ] || { echo "make-package: CPack wrote no $deb" >&2; exit 1; }

# The installed files of the package, as the desktop and the software centres read them.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/quorvel.desktop"
# --no-net: the maker's web pages are not reached from the build.
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml

# Every tag is shown, the notes (I:) and the overrides too, each override with the reason
# written above it in packaging/lintian-overrides; then an error or a warning that is not
# overridden fails. (With --show-overrides, lintian 2.116 would fail on the overridden ones.)
lintian --fail-on none --display-info --show-overrides "$deb" 2>&1 |
    { grep -v 'running with root privileges' || true; }
if ! lintian --fail-on error,warning "$deb" >/dev/null 2>&1; then
    echo "make-package: lintian found an error or a warning that is not overridden" >&2
    exit 1
fi
echo "Package: $deb"
