#!/usr/bin/env bash
# The install for every user of the machine (the component "system" that the Debian package is
# made of), into a scratch prefix: every file lands in Debian's layout, the desktop entry and the
# AppStream entry validate, and the starter that the desktop entry runs makes a new user's data
# folder from the package's copy, leaves an existing one byte for byte, and starts the program in
# the folder of its documents. The program is replaced by a stand-in that writes down where it
# was started.
# Usage: system_install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$scratch/usr
cmake --install "$build" --component system --prefix "$prefix" >/dev/null
share=$prefix/share

installed=(
    bin/quorvel bin/quorvel-encode bin/quorvel-start
    share/quorvel/EANs.pdf share/quorvel/help/index.html share/quorvel/tolmhlp/tolm.htm
    share/applications/quorvel.desktop share/icons/hicolor/scalable/apps/quorvel.svg
    share/man/man1/quorvel.1.gz share/man/man1/quorvel-encode.1.gz share/man/man1/quorvel-start.1.gz
    share/bash-completion/completions/quorvel-encode
    share/doc/quorvel/copyright share/doc/quorvel/changelog.Debian.gz
    share/lintian/overrides/quorvel
)
for f in "${installed[@]}"; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for f in quorvel quorvel-encode quorvel-start; do
    [ -x "$prefix/bin/$f" ] || fail "bin/$f is not executable"
done
# The Calc functions as a bundled extension, unpacked, when the build made them.
if [ -f "$build/quorvel-calc.oxt" ]; then
    extension=$prefix/lib/libreoffice/share/extensions/quorvel-calc
    for f in META-INF/manifest.xml description.xml CalcAddIn.xcu quorvel-calc.components \
             quorvel-calc.rdb libquorvel_calc.so; do
        [ -s "$extension/$f" ] || fail "the Calc extension lacks $f"
    done
fi
for t in vf167 vf570 vf060 vf161 vf162 vf197 vf163 vf164; do
    cmp -s "$build/data/$t.rtf" "$share/quorvel/data-folder/$t.rtf" || fail "seed lacks $t.rtf"
done
cmp -s "$build/data/quorveltips.ini" "$share/quorvel/data-folder/quorveltips.ini" || fail "seed lacks the tips"
[ "$(ls "$share/quorvel/data-folder" | wc -l)" = 9 ] || fail "the seed holds more than the templates and tips"
[ "$(ls "$share/fonts/truetype/quorvel" | grep -c '\.otf$')" = 10 ] || fail "not ten typefaces"
[ -n "$(ls "$share/quorvel/help/images")" ] || fail "the help page's pictures are missing"
for page in quorvel quorvel-encode; do
    gzip -t "$share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
done

entry=$share/applications/quorvel.desktop
[ -z "$(desktop-file-validate "$entry" 2>&1)" ] || fail "desktop entry: $(desktop-file-validate "$entry" 2>&1)"
[ "$(sed -n 's/^Exec=//p' "$entry")" = quorvel-start ] || fail "Exec= is not the starter: $(grep Exec= "$entry")"
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$scratch/appstream.txt")"
grep -q "<launchable type=\"desktop-id\">quorvel.desktop</launchable>" "$metainfo" ||
    fail "the AppStream entry does not name the desktop entry"

# The stand-in program: where it started, and with what.
cat >"$prefix/bin/quorvel" <<'STANDIN'
#!/bin/sh
pwd >"$HOME/started-in"
STANDIN

start_as() {  # start_as HOME: the starter in a clean environment of that home
    env -i PATH=/usr/bin:/bin HOME="$1" "$prefix/bin/quorvel-start" 2>"$1.stderr"
}
same_as_seed() {  # same_as_seed FOLDER
    diff -r "$share/quorvel/data-folder" "$1" >/dev/null
}
fingerprint() {  # every file and folder below FOLDER, with its mode and bytes
    (cd "$1" && find . -printf '%p %y %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# A new user, whose home has a blank and a quote in its path.
home="$scratch/new user's home"
mkdir -p "$home"
start_as "$home"
same_as_seed "$home/Documents/Quorvel" || fail "a new user's data folder is not the seed"
[ "$(ls -A "$home/Documents")" = Quorvel ] || fail "left beside the data folder: $(ls -A "$home/Documents")"
[ "$(cat "$home/started-in" 2>/dev/null)" = "$(cd "$share/quorvel" && pwd -P)" ] ||
    fail "the program was not started in share/quorvel: $(cat "$home/started-in" 2>/dev/null)"
[ ! -s "$home.stderr" ] || fail "the starter said: $(cat "$home.stderr")"

# The documents folder of user-dirs.dirs: $HOME, quotes and a trailing slash; the last line wins.
home=$scratch/xdg
mkdir -p "$home/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Old"\nXDG_DOCUMENTS_DIR="$HOME/Papers & notes/"\n' >"$home/.config/user-dirs.dirs"
start_as "$home"
same_as_seed "$home/Papers & notes/Quorvel" || fail "the data folder is not in the XDG documents folder"
[ ! -e "$home/Old" ] && [ ! -e "$home/Documents" ] || fail "a folder was made outside the XDG documents folder"

# A user-dirs.dirs with CRLF line endings, as Qt reads it: the CR before each line's end (and at
# the end of a last line without LF) is dropped, never made part of a folder's name.
crlf_rows=(
    'XDG_DOCUMENTS_DIR="$HOME/CRLF"\r\n|CRLF'
    'XDG_DOCUMENTS_DIR="$HOME/Old"\r\nXDG_DOCUMENTS_DIR="$HOME/Last"\r|Last'
    'XDG_DOCUMENTS_DIR=$HOME/Bare/\r\n|Bare'
)
for row in "${crlf_rows[@]}"; do
    home=$scratch/crlf-${row##*|}
    mkdir -p "$home/.config"
    printf "${row%|*}" >"$home/.config/user-dirs.dirs"
    (cd "$home" && start_as "$home")  # a folder named relative to the current one lands here
    same_as_seed "$home/${row##*|}/Quorvel" || fail "CRLF: the data folder is not in $home/${row##*|}"
    [ "$(ls -A "$home" | tr '\r' '?')" = "$(printf '.config\n%s\nstarted-in' "${row##*|}")" ] ||
        fail "CRLF: made $(ls -A "$home" | tr '\r' '?' | tr '\n' ' ')"
    [ -z "$(find "$scratch" -name "*$(printf '\r')*")" ] || fail "CRLF: a name with a CR was made"
done

# A data folder of the user's: nothing is added, changed or removed, even what it lacks.
home=$scratch/existing
mkdir -p "$home/Documents/Quorvel"
printf 'my own template\n' >"$home/Documents/Quorvel/vf161.rtf"
printf '; mine\r\n[Settings]\r\nCount=3\r\n' >"$home/Documents/Quorvel/quorveltips.ini"
before=$(fingerprint "$home/Documents")
start_as "$home"
[ "$before" = "$(fingerprint "$home/Documents")" ] || fail "an existing data folder was changed"
[ -s "$home/started-in" ] || fail "the program was not started beside an existing data folder"

# A link where the data folder belongs, even one that leads nowhere, is the user's too.
home=$scratch/link
mkdir -p "$home/Documents"
ln -s "$home/elsewhere" "$home/Documents/Quorvel"
start_as "$home"
[ -L "$home/Documents/Quorvel" ] && [ ! -e "$home/elsewhere" ] || fail "the starter replaced a link"

# When the folder cannot be made the starter says so, leaves nothing behind and starts the
# program, which then reports the missing folder itself.
home=$scratch/blocked
mkdir -p "$home"
printf 'a file where the documents folder would be\n' >"$home/Documents"
start_as "$home"
grep -q "could not make the data folder" "$home.stderr" || fail "no message: $(cat "$home.stderr")"
[ -s "$home/started-in" ] || fail "the program was not started when the folder could not be made"
[ "$(ls -A "$home")" = "$(printf 'Documents\nstarted-in')" ] || fail "left behind: $(ls -A "$home")"

[ "$failures" = 0 ] && echo "system install: all checks passed"
exit "$failures"
