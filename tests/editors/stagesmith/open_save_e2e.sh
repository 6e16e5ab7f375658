#!/bin/sh
# The level editor on a real X display: it opens a demo level named on its command line and
# draws it, Ctrl+S writes it back, and the game's reader finds the same content in the file.
# Usage: open_save_e2e.sh BIN_DIR
set -u
bin=$(cd "$1" && pwd)
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
xvfb=""
editor=""
finish() {
    [ -n "$editor" ] && kill "$editor" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# A content folder on the demo's files with a level folder of its own.
mkdir -p "$work/root/data/lev"
for kind in elt bnd prs enm bmp back snd mnt; do
    ln -s "$bin/data/$kind" "$work/root/data/$kind"
done
level="$work/root/data/lev/premiers_pas.lev"
cp "$bin/data/lev/premiers_pas.lev" "$level"
"$bin/wobble-inspect" --root "$work/root" level premiers_pas.lev >"$work/before.json" ||
    fail "the game cannot read the demo level"
touch -d "2000-01-01" "$level"

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

"$bin/stagesmith" "$level" >"$work/editor.log" 2>&1 &
editor=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --sync --onlyvisible --pid "$editor" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the editor shows no window: $(cat "$work/editor.log")"
sleep 2

# The level is drawn: the view holds the many colours of the scenery, not a blank area.
import -window root "$work/shot.png"
colours=$(convert "$work/shot.png" -crop 585x600+160+210 +repage -format %k info:)
[ "$colours" -gt 200 ] || fail "the level view shows $colours colours"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+s
for _ in $(seq 50); do
    [ "$(stat -c %Y "$level")" -gt 946684800 ] && break
    sleep 0.1
done
[ "$(stat -c %Y "$level")" -gt 946684800 ] || fail "Ctrl+S did not write the level"
cmp -s "$level" "$bin/data/lev/premiers_pas.lev" || fail "the level written back differs"
"$bin/wobble-inspect" --root "$work/root" level premiers_pas.lev >"$work/after.json" ||
    fail "the game cannot read the level written back"
cmp -s "$work/before.json" "$work/after.json" || fail "the game reads other content"
echo "ok: drawn with $colours colours, saved and read back alike"
