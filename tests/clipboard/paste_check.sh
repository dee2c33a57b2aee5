#!/usr/bin/env bash
# Copy as a user does it, and paste as a word processor does: the program runs on a virtual X
# display, the digits are typed and Make and Copy pressed with their letters; the clipboard's
# RTF flavour is then taken the way LibreOffice takes it, turned into a PDF by LibreOffice, and
# the PDF must embed the bar-code typeface and scan at 40 points rendered at 600 dpi.
# Usage: paste_check.sh BUILD_DIR        (runs itself under xvfb-run when there is no display)
set -euo pipefail
build=$(cd "$1" && pwd)
if [ -z "${PASTE_CHECK_DISPLAY:-}" ]; then
    exec env PASTE_CHECK_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

work=$(mktemp -d)
trap 'kill "${program_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$HOME/Documents/Quorvel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The build's typefaces, for the program and for LibreOffice alike.
export FONTCONFIG_FILE=$build/fonts/fonts.conf
# A later run with the tip of the day switched off and no reminder due: nothing comes up at start.
month=$(date +%y%m)
printf '[TipoftheDay]\nEnabled=0\n[Tips]\n0=tip\n[Settings]\nCount=4\nInstDt=%d\nData=\nPointSize=40\n' "$((10#$month))" \
    >"$HOME/Documents/Quorvel/quorveltips.ini"

"$build/bin/quorvel" &
program_pid=$!
window=$(xdotool search --sync --name '^Make an EAN bar code$' | head -1)
xdotool windowfocus --sync "$window"
sleep 1
xdotool type --delay 20 1234567
xdotool key alt+m
sleep 0.5
xdotool key alt+c
sleep 0.5

targets=$(xclip -selection clipboard -t TARGETS -o)
for target in text/plain text/html text/rtf text/richtext; do
    grep -qx "$target" <<<"$targets" || { echo "FAIL: the clipboard offers no $target"; exit 1; }
done
xclip -selection clipboard -t text/rtf -o >"$work/paste.rtf"
kill "$program_pid"

soffice --headless "-env:UserInstallation=file://$work/lo" --convert-to pdf --outdir "$work" \
    "$work/paste.rtf" >/dev/null 2>&1
fonts=$(pdffonts "$work/paste.pdf")
if ! grep -E 'SampleEAN-?d ' <<<"$fonts" | grep -qE ' yes +(yes|no) +(yes|no) +[0-9]'; then
    echo "FAIL: the pasted bar code is not in an embedded Sample EAN d:"
    echo "$fonts"
    exit 1
fi
pdftoppm -r 600 -gray -singlefile "$work/paste.pdf" "$work/paste"
read_back=$(zbarimg -q --raw -Sdisable -Sean8.enable "$work/paste.pgm" 2>/dev/null || true)
if [ "$read_back" != 12345670 ]; then
    echo "FAIL: the pasted bar code reads \"$read_back\", not 12345670"
    exit 1
fi
echo "paste: the RTF flavour pastes as Sample EAN d, embedded, and scans as $read_back"
