#!/usr/bin/env bash
# Installs a built Quorvel for the current user:
#   - the ten bar-code typefaces, into the fontconfig user folder;
#   - the data folder Documents/Quorvel/ with the label templates and the tips of the day;
#   - the program and its documents into one program folder (~/.local/share/quorvel/);
#   - a desktop entry and an icon;
#   - the Calc functions (build/quorvel-calc.oxt), with unopkg, when LibreOffice is installed.
# A file of the user's outside the program folder is never overwritten or changed. The one
# exception is asked for: a settings file without the tips of the day gets them added, every
# line it has staying as it was.
# Usage: scripts/install-user.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

# quorvel_documents_folder: the documents folder as the program finds it.
. "$root/packaging/documents-folder.sh"

# Copies a file unless the target already exists.
copy_new() {
    [ -e "$2" ] || cp "$1" "$2"
}

data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
data="$(quorvel_documents_folder)/Quorvel"
program="$data_home/quorvel"

cmake --install "$build" --component fonts >/dev/null

mkdir -p "$data"
for template in "$build"/data/*.rtf; do
    copy_new "$template" "$data/$(basename "$template")"
done
if [ -e "$data/quorveltips.ini" ]; then
    "$build/bin/quorvel-install-tips" "$root/docs/tips.txt" "$data/quorveltips.ini"
else
    cp "$build/data/quorveltips.ini" "$data/quorveltips.ini"
fi

# The program folder is the program's own: its files are replaced by the new build's.
mkdir -p "$program"
cp "$build/bin/quorvel" "$build/bin/quorvel-encode" "$build/bin/quorvel-checks.so" "$program/"
if [ -d "$build/documents" ]; then
    cp -r "$build/documents/." "$program/"
fi

mkdir -p "$data_home/applications" "$data_home/icons/hicolor/scalable/apps"
copy_new "$root/docs/quorvel.svg" "$data_home/icons/hicolor/scalable/apps/quorvel.svg"
entry="$data_home/applications/quorvel.desktop"
if [ ! -e "$entry" ]; then
    # Exec takes the program quoted (", `, $ and \ escaped inside the quotes), and a desktop
    # file writes every backslash twice; Path takes the folder as it is.
    exec_path="$program/quorvel"
    exec_path=${exec_path//\\/\\\\}
    exec_path=${exec_path//\"/\\\"}
    exec_path=${exec_path//\`/\\\`}
    exec_path=${exec_path//\$/\\\$}
    exec_path=${exec_path//\\/\\\\}
    content=$(<"$root/docs/quorvel.desktop.in")
    content=${content//@EXEC@/"\"$exec_path\""}
    content=${content//@PROGRAM_FOLDER@/"${program//\\/\\\\}"}
    printf '%s\n' "$content" >"$entry"
fi

echo "Installed: typefaces, $data, $program and $entry"

# The Calc functions for this user. An install without them still counts: they are there only
# when the build found the LibreOffice SDK, and unopkg needs LibreOffice, a user other than root
# and no LibreOffice running for the same user.
oxt=$build/quorvel-calc.oxt
if [ ! -f "$oxt" ]; then
    echo "Note: no Calc functions in this build (the LibreOffice SDK, libreoffice-dev, was not found)"
elif ! command -v unopkg >/dev/null; then
    echo "Note: LibreOffice is not installed: the Calc functions were not installed"
elif [ "$(id -u)" -eq 0 ]; then
    echo "Note: unopkg installs no extension for root: the Calc functions were not installed"
elif unopkg add --force --suppress-license "$oxt" >/dev/null 2>&1; then
    echo "Installed: the Calc functions (QUORVEL.EAN13 and the others) for LibreOffice"
else
    echo "Note: unopkg could not install $oxt (is LibreOffice open? close it and run again)"
fi
