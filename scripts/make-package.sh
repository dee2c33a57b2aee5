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

# One relation a library. dpkg-shlibdeps leaves two on one library where a library's symbols
# file adds a relation of its own: on Debian 13 LibreOffice's UNO libraries add
# "libstdc++6 (>= 4.1.1)" beside the "libstdc++6 (>= 14)" the program needs. The highest stays.
depends=$(dpkg-deb -f "$deb" Depends)
merged=$(python3 - "$depends" <<'PY'
import re, subprocess, sys
kept = []  # [name, version, relation text], in the order of first appearance
for relation in (r.strip() for r in sys.argv[1].split(",")):
    m = re.fullmatch(r"([a-z0-9][a-z0-9.+-]*) \(>= ([^)]+)\)", relation)
    same = [k for k in kept if m and k[0] == m.group(1) and k[1] is not None]
    if not same:
        kept.append([m.group(1), m.group(2), relation] if m else [relation, None, relation])
    elif subprocess.run(["dpkg", "--compare-versions", m.group(2), "gt", same[0][1]]).returncode == 0:
        same[0][1:] = [m.group(2), relation]
print(", ".join(k[2] for k in kept))
PY
)
if [ "$merged" != "$depends" ]; then
    tree=$(mktemp -d)
    chmod 755 "$tree"
    dpkg-deb -R "$deb" "$tree"
    MERGED=$merged perl -pi -e 's/^Depends: .*/Depends: $ENV{MERGED}/' "$tree/DEBIAN/control"
    dpkg-deb --root-owner-group -Zxz -b "$tree" "$deb" >/dev/null
    rm -rf "$tree"
    echo "make-package: Depends: $merged"
fi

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
