#!/bin/sh
# End-to-end run of the level editor under a virtual X server: stagesmith opens a demo level
# named on its command line and draws it (the level view holds the many colours of the scenery),
# Ctrl+S writes it back unchanged, and the game's reader prints the same JSON for the file before
# and after.
#
# usage: open_save_e2e.sh BIN_DIR     (the build's program folder, with data/ beside the programs)
# Exit status 77 when a tool it needs is missing (CTest reports the test as skipped). With
# WOBBLE_E2E_SHOTS set to a folder, the screenshot of the opened level is kept there.
set -eu
BIN=$1
. "$(dirname "$0")/../support/e2e.sh"
e2e_need Xvfb xdotool import convert

# The level in a content folder of its own, on the build's elements, bounds and characters.
mkdir -p "$WORK/root/data/lev"
for kind in elt bnd prs enm bmp back snd mnt; do
    ln -s "$BIN/data/$kind" "$WORK/root/data/$kind"
done
FILE="$WORK/root/data/lev/premiers_pas.lev"
cp "$BIN/data/lev/premiers_pas.lev" "$FILE"
cp "$FILE" "$WORK/original.lev"
touch -d '2001-01-01' "$FILE"
"$BIN/wobble-inspect" --root "$WORK/root" level premiers_pas.lev >"$WORK/before.json" ||
    fail "the game cannot read premiers_pas.lev"

e2e_start_x
e2e_start_editor stagesmith "Editeur d" "$FILE"
import -window "$WINDOW" "$WORK/opened.png"
if [ -n "${WOBBLE_E2E_SHOTS:-}" ]; then
    cp "$WORK/opened.png" "$WOBBLE_E2E_SHOTS/stagesmith_opened.png"
fi
# A square well inside the level view, below the buttons and left of the lists.
COLOURS=$(convert "$WORK/opened.png" -crop 500x450+60+140 +repage -format %k info:)
echo "the level view shows $COLOURS colours"
[ "$COLOURS" -gt 200 ] || fail "the window does not show the level"

xdotool windowfocus --sync "$WINDOW"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do
    [ "$FILE" -nt "$WORK/original.lev" ] && break
    sleep 0.1
done
[ "$FILE" -nt "$WORK/original.lev" ] || fail "Ctrl+S did not write premiers_pas.lev"
cmp -s "$FILE" "$WORK/original.lev" || fail "the saved level differs from the demo file"
"$BIN/wobble-inspect" --root "$WORK/root" level premiers_pas.lev >"$WORK/after.json" ||
    fail "the game cannot read the saved level"
cmp -s "$WORK/before.json" "$WORK/after.json" || fail "the game reads other content after saving"
echo "ok"
