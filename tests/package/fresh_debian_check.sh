#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 (bookworm) or 13 (trixie), installed as a user installs
# it: debootstrap makes a minimal root of that release in a folder, apt installs the package there with what it depends on (Debian's
# packages only), and the checks below run in that root. Not part of ./test.sh: it needs root and
# Debian's mirror, and takes a few minutes.
#
#   - quorvel-encode prints the BarString of an EAN-13;
#   - fc-list shows the ten typefaces, put into fontconfig's cache by its trigger;
#   - desktop-file-validate and appstreamcli validate pass on the installed files;
#   - man renders quorvel-encode(1), quorvel(1) and quorvel-start(1);
#   - the starter, run by new users with scratch homes, makes the data folder (in the XDG
#     documents folder too) and leaves an existing one byte for byte;
#   - quorvel starts on a virtual display (Xvfb) from the desktop entry's command, in its
#     documents' folder, and shows its window; that second user gets a data folder of their own;
#   - apt remove --purge leaves nothing of the package under /usr, and every user's data folder
#     as it was.
#
# Usage (as root): tests/package/fresh_debian_check.sh [--keep] [RELEASE] [DEB]
#   RELEASE bookworm or trixie (default: this machine's release)
#   DEB     the package for that release (default: the newest build/quorvel_*~debN_amd64.deb
#           for it, which ./run.sh --package makes on that release)
#   --keep  leave the root in /var/tmp for a look afterwards
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
keep=false
if [ "${1:-}" = "--keep" ]; then
    keep=true
    shift
fi
machine_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
release=$machine_release
case "${1:-}" in
    bookworm | trixie) release=$1; shift ;;
esac
case "$release" in
    bookworm) number=12 ;;
    trixie) number=13 ;;
    *)
        echo "fresh_debian_check: the release is bookworm or trixie, not \"$release\"" >&2
        exit 2
        ;;
esac
name="Debian $number ($release)"
deb=${1:-$(ls -t "$source_dir"/build/quorvel_*~deb"${number}"_amd64.deb 2>/dev/null | head -n 1)}
if [ "$(id -u)" != 0 ]; then
    echo "fresh_debian_check: needs root (debootstrap, chroot, mount)" >&2
    exit 2
fi
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "fresh_debian_check: no package for $name; ./run.sh --package on $name makes" \
        "build/quorvel_*~deb${number}_amd64.deb" >&2
    exit 2
fi
deb=$(readlink -f "$deb")
deb_name=$(basename "$deb")
# A package depends on the libraries of the release it was built on.
case "$(dpkg-deb -f "$deb" Version)" in
    *~deb"$number") ;;
    *)
        echo "fresh_debian_check: $deb_name is not built for $name (its version ends in ~deb$number)" >&2
        exit 2
        ;;
esac

if ! command -v debootstrap >/dev/null; then
    echo "Installing: debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get update >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap >/dev/null
fi

failures=0
checks=0
pass() {
    checks=$((checks + 1))
    echo "ok: $*"
}
fail() {
    checks=$((checks + 1))
    failures=$((failures + 1))
    echo "FAIL: $*"
}
check() {  # check DESCRIPTION COMMAND...: passes when the command succeeds
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
step() {
    echo
    echo "== $*"
}

work=$(mktemp -d /var/tmp/quorvel-fresh-debian.XXXXXX)
target=$work/root
mounts=()
started=()

# Ends what was started in the root, unmounts, and removes the root only when nothing is
# mounted below it any more.
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in /proc/[0-9]*; do
        if [ "$(readlink "$pid/root" 2>/dev/null)" = "$target" ]; then
            kill "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    sleep 1
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    if findmnt -rn -o TARGET | grep -q "^$target"; then
        echo "fresh_debian_check: still mounted below $target; left in place" >&2
    elif $keep; then
        echo "The root is left in $target"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

mount_in() {  # mount_in TYPE OPTIONS PATH
    mkdir -p "$target/$3"
    mount -t "$1" -o "$2" "$1" "$target/$3"
    mounts+=("$target/$3")
}

# Commands in the root: a clean environment, as root or as one of its users.
in_root() {
    chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
as_user() {  # as_user USER HOME COMMAND...
    local user=$1 home=$2
    shift 2
    chroot --userspec="$user:$user" "$target" /usr/bin/env -i PATH=/usr/bin:/bin \
        HOME="$home" LANG=C.UTF-8 USER="$user" "$@"
}

# Debian's mirror as this machine's apt has it (the one it takes its own release from, which
# holds the other releases too), else debootstrap's own default.
machine_mirror() {
    local f
    [ -n "$machine_release" ] || return 0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v suite="$machine_release" '/^URIs:/ { uris = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) print uris }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v suite="$machine_release" '$1 == "deb" {
            for (i = 2; i < NF; i++) if ($(i + 1) == suite && $i ~ /^[a-z]+:/) print $i }' "$f"
    done
}

step "A fresh $name root: debootstrap --variant=minbase $release"
mirror=$(machine_mirror | head -n 1) || true
if ! debootstrap --variant=minbase "$release" "$target" ${mirror:+"$mirror"} >"$work/debootstrap.log" 2>&1; then
    tail -n 20 "$work/debootstrap.log"
    echo "fresh_debian_check: debootstrap failed" >&2
    exit 1
fi
tail -n 1 "$work/debootstrap.log"
cp /etc/resolv.conf "$target/etc/resolv.conf"
mount_in proc nosuid,nodev,noexec proc
mount_in devpts newinstance,ptmxmode=0666 dev/pts
mount_in tmpfs mode=1777 dev/shm
in_root apt-get update -q | tail -n 1

step "The tools the checks use, before the package: fontconfig, man, the validators, Xvfb"
in_root apt-get install -y -q --no-install-recommends fontconfig man-db desktop-file-utils \
    appstream xvfb xauth xdotool >"$work/tools.log" 2>&1 || { tail -n 20 "$work/tools.log"; exit 1; }
tail -n 1 "$work/tools.log"
find "$target/usr" | sed "s|^$target||" | sort >"$work/usr-before"

step "sudo apt install ./$deb_name"
cp "$deb" "$target/tmp/$deb_name"
chmod 644 "$target/tmp/$deb_name"
in_root sh -c "cd /tmp && apt-get install -y ./$deb_name" >"$work/install.log" 2>&1 ||
    { tail -n 30 "$work/install.log"; exit 1; }
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/install.log" || true
grep -E '^(Setting up|Processing triggers for) ' "$work/install.log" | grep -E 'quorvel|fontconfig|man-db|desktop-file-utils|hicolor' || true
check "apt installed the package with its dependencies" \
    test "$(in_root dpkg-query -W -f='${Status}' quorvel)" = "install ok installed"
in_root dpkg -L quorvel | sort >"$work/package-files"
check "fontconfig's trigger ran after the typefaces were unpacked" \
    grep -q '^Processing triggers for fontconfig' "$work/install.log"

step "quorvel-encode"
barstring=$(in_root quorvel-encode ean13 590123412345)
echo "quorvel-encode ean13 590123412345 -> $barstring"
check "quorvel-encode prints the BarString &JQRCDU|123457]" test "$barstring" = "&JQRCDU|123457]"

step "The ten typefaces"
faces=0
for letter in a b c d e; do
    for family in "Sample EAN $letter" "Sample EAN $letter plain"; do
        file=$(in_root fc-list ":family=$family" file | sed 's/: *$//')
        echo "fc-list \"$family\" -> $file"
        [[ $file == /usr/share/fonts/truetype/quorvel/*.otf ]] && faces=$((faces + 1))
    done
done
check "fc-list shows each of the ten typefaces in /usr/share/fonts/truetype/quorvel/" test "$faces" = 10

step "The desktop entry and the AppStream entry"
metainfo=$(cd "$target" && ls usr/share/metainfo/*quorvel*.metainfo.xml)
desktop_messages=$(in_root desktop-file-validate /usr/share/applications/quorvel.desktop 2>&1) || true
check "desktop-file-validate passes on the installed desktop entry${desktop_messages:+: $desktop_messages}" \
    test -z "$desktop_messages"
appstream_ok=true
in_root appstreamcli validate --no-net "/$metainfo" || appstream_ok=false
check "appstreamcli validate passes on /$metainfo" $appstream_ok

step "The manual pages"
for page in quorvel-encode quorvel quorvel-start; do
    in_root sh -c "MANWIDTH=80 man $page 2>&1" >"$work/man-$page.txt" || true
    echo "man $page: $(grep -A1 '^NAME' "$work/man-$page.txt" | tail -n 1 | tr -s ' ')"
done
# The rendered text, its justification's blanks and line breaks made single blanks, holds each
# TEXT.
rendered_has() {  # rendered_has PAGE TEXT...
    local page=$1 text
    shift
    for text in "$@"; do
        tr -s '[:space:]' ' ' <"$work/man-$page.txt" | grep -qF -e "$text" || return 1
    done
}
check "man quorvel-encode renders, with its options and exit statuses" \
    rendered_has quorvel-encode '--picture FILE Draw each bar code into FILE.' \
    'EXIT STATUS 0 Every number was encoded'
starter_text='quorvel-start is how the desktop entry starts the program.'
check "man quorvel and man quorvel-start render the program's page" \
    eval 'rendered_has quorvel "$starter_text" && rendered_has quorvel-start "$starter_text"'

step "The starter for new users"
in_root useradd --create-home --shell /bin/bash ada
in_root useradd --create-home --shell /bin/bash bea
seed=/usr/share/quorvel/data-folder

# Every file below a folder with its bytes, mode and name.
fingerprint() {
    (cd "$1" && find . -printf '%p %y %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}
# The starter with no display: the program stops at once, so what is left is the starter's work.
run_starter() {  # run_starter USER HOME
    as_user "$1" "$2" /usr/bin/quorvel-start >"$work/starter.log" 2>&1 || true
}
same_as_seed() {  # same_as_seed FOLDER
    local f
    [ "$(ls "$target$seed" | sort)" = "$(ls -A "$target$1" | sort)" ] || return 1
    for f in "$target$seed"/*; do
        cmp -s "$f" "$target$1/$(basename "$f")" || return 1
    done
}

fresh=/tmp/fresh-home
in_root install -d -o ada -g ada "$fresh"
run_starter ada "$fresh"
check "a new user's first start makes Documents/Quorvel/ with the eight templates and the tips" \
    same_as_seed "$fresh/Documents/Quorvel"
check "the data folder belongs to the user" test "$(in_root stat -c %U "$fresh/Documents/Quorvel")" = ada
check "nothing else is left beside it" test "$(ls -A "$target$fresh/Documents")" = Quorvel

papers=/tmp/papers-home
in_root install -d -o ada -g ada "$papers" "$papers/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Papers and notes"\n' >"$target$papers/.config/user-dirs.dirs"
run_starter ada "$papers"
check "the data folder goes into the XDG documents folder of user-dirs.dirs" \
    same_as_seed "$papers/Papers and notes/Quorvel"

existing=/tmp/existing-home
in_root install -d -o ada -g ada "$existing" "$existing/Documents" "$existing/Documents/Quorvel"
printf 'my own template\n' >"$target$existing/Documents/Quorvel/vf161.rtf"
printf '; mine\r\n[Settings]\r\nCount=3\r\n' >"$target$existing/Documents/Quorvel/quorveltips.ini"
in_root chown -R ada:ada "$existing"
before=$(fingerprint "$target$existing")
run_starter ada "$existing"
check "an existing data folder is left byte for byte (no file added, changed or removed)" \
    test "$before" = "$(fingerprint "$target$existing")"

step "quorvel on a virtual display, started by the desktop entry's command"
entry=$target/usr/share/applications/quorvel.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path_line=$(sed -n 's/^Path=//p' "$entry")
echo "Exec=$exec_line  Path=$path_line"
bea_home=/home/bea
# Xvfb picks a free display and writes its number.
as_user bea "$bea_home" sh -c 'exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>/tmp/display' \
    >"$work/xvfb.log" 2>&1 &
started+=($!)
for _ in $(seq 150); do
    [ -s "$target/tmp/display" ] && break
    sleep 0.2
done
display=:$(cat "$target/tmp/display")
echo "Xvfb on display $display"
(cd "$target" && exec chroot --userspec=bea:bea "$target" /usr/bin/env -i PATH=/usr/bin:/bin \
    HOME="$bea_home" LANG=C.UTF-8 USER=bea DISPLAY="$display" XDG_RUNTIME_DIR=/tmp \
    sh -c "cd '${path_line:-/}' && exec $exec_line") >"$work/quorvel.log" 2>&1 &
started+=($!)
window=$(timeout 60 chroot --userspec=bea:bea "$target" /usr/bin/env -i DISPLAY="$display" \
    xdotool search --sync --onlyvisible --name '^Make an EAN bar code$' 2>/dev/null | head -n 1) || true
check "the main window \"Make an EAN bar code\" is shown" test -n "$window"
program_pid=
for pid in $(pgrep -x quorvel || true); do
    [ "$(readlink "/proc/$pid/root")" = "$target" ] && program_pid=$pid
done
if [ -n "$window" ]; then
    in_root env DISPLAY="$display" xdotool getwindowgeometry "$window" | sed 's/^/  /'
fi
check "the program runs in /usr/share/quorvel, where its manual and help pages are" \
    test "$(readlink "/proc/$program_pid/cwd" 2>/dev/null)" = "$target/usr/share/quorvel"
check "that second user got a data folder of their own" \
    test -f "$target$bea_home/Documents/Quorvel/quorveltips.ini"
[ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
wait "${started[1]}" 2>/dev/null || true
kill "${started[0]}" 2>/dev/null || true
wait "${started[0]}" 2>/dev/null || true
started=()

step "sudo apt remove --purge quorvel"
users_data() {
    local home
    for home in "$fresh" "$papers" "$existing" "$bea_home"; do
        fingerprint "$target$home"
    done
}
data_before=$(users_data)
in_root apt-get remove --purge -y quorvel >"$work/remove.log" 2>&1 || { tail -n 20 "$work/remove.log"; exit 1; }
grep -E '^(Removing|Purging|Processing triggers for) ' "$work/remove.log" || true
left=()
while IFS= read -r path; do
    [[ $path == /usr/* ]] || continue
    [ -e "$target$path" ] || [ -L "$target$path" ] || continue
    # A folder that was there before, or that another package owns, is not the package's.
    if [ -d "$target$path" ] && { grep -qxF "$path" "$work/usr-before" || in_root dpkg -S "$path" >/dev/null 2>&1; }; then
        continue
    fi
    left+=("$path")
done <"$work/package-files"
check "nothing of the package is left under /usr${left:+: ${left[*]}}" test ${#left[@]} = 0
check "no file named for quorvel is left under /usr" test -z "$(find "$target/usr" -iname '*quorvel*')"
check "fc-list no longer shows the typefaces" test -z "$(in_root fc-list ':family=Sample EAN d' file)"
check "every user's data folder is as it was" test "$data_before" = "$(users_data)"

echo
if [ "$failures" = 0 ]; then
    echo "fresh $name: all $checks checks passed"
else
    echo "fresh $name: $failures of $checks checks failed"
fi
exit "$((failures > 0))"
