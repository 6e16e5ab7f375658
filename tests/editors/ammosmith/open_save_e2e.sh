#!/bin/sh
# End-to-end run of the munition editor under a virtual X server: ammosmith opens a demo
# munition named on its command line and shows it filled in (its window differs from an empty
# one), Ctrl+S writes it back, and the game's reader prints the same JSON for the file before
# and after. Ctrl+Q then asks the quit question; Enter answers "Oui" and the editor ends.
#
# usage: open_save_e2e.sh BIN_DIR     (the build's program folder, with data/ beside the programs)
# Exit status 77 when a tool it needs is missing (CTest reports the test as skipped). With
# WOBBLE_E2E_SHOTS set to a folder, the screenshot of the opened munition is kept there.
set -eu
BIN=$1
. "$(dirname "$0")/../support/e2e.sh"
e2e_need Xvfb xdotool import compare

# The munition in a content folder of its own, its pictures and sounds those of the build.
MUNITION=$(ls "$BIN/data/mnt" | grep -i '\.mnt$' | LC_ALL=C sort | head -n 1)
[ -n "$MUNITION" ] || fail "no munition in $BIN/data/mnt"
mkdir -p "$WORK/root/data/mnt"
ln -s "$BIN/data/bmp" "$WORK/root/data/bmp"
ln -s "$BIN/data/snd" "$WORK/root/data/snd"
FILE="$WORK/root/data/mnt/$MUNITION"
cp "$BIN/data/mnt/$MUNITION" "$FILE"
cp "$FILE" "$WORK/original.mnt"
touch -d '2001-01-01' "$FILE"
"$BIN/wobble-inspect" --root "$WORK/root" munition "$MUNITION" >"$WORK/before.json" ||
    fail "the game cannot read $MUNITION"

e2e_start_x
TITLE="Editeur de munitions"
e2e_start_editor ammosmith "$TITLE"
import -window "$WINDOW" "$WORK/empty.png"
kill "$EDITOR_PID"
wait "$EDITOR_PID" 2>/dev/null || true

e2e_start_editor ammosmith "$TITLE" "$FILE"
import -window "$WINDOW" "$WORK/opened.png"
if [ -n "${WOBBLE_E2E_SHOTS:-}" ]; then
    cp "$WORK/opened.png" "$WOBBLE_E2E_SHOTS/ammosmith_opened.png"
fi
CHANGED=$(compare -metric AE "$WORK/empty.png" "$WORK/opened.png" null: 2>&1 |
    awk '{ printf "%d\n", $1 }' || true)
echo "the opened munition changes $CHANGED pixels of the empty window"
[ "$CHANGED" -gt 200 ] || fail "the window does not show the munition"

xdotool windowfocus --sync "$WINDOW"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do
    [ "$FILE" -nt "$WORK/original.mnt" ] && break
    sleep 0.1
done
[ "$FILE" -nt "$WORK/original.mnt" ] || fail "Ctrl+S did not write $MUNITION"
cmp -s "$FILE" "$WORK/original.mnt" || fail "the saved munition differs from the demo file"
"$BIN/wobble-inspect" --root "$WORK/root" munition "$MUNITION" >"$WORK/after.json" ||
    fail "the game cannot read the saved $MUNITION"
cmp -s "$WORK/before.json" "$WORK/after.json" || fail "the game reads other content after saving"

# Quitting: the question, "Oui" by default (saves again, to the same file), and the end.
xdotool key --clearmodifiers ctrl+q
sleep 1
xdotool key --clearmodifiers Return
e2e_wait_editor_end
cmp -s "$FILE" "$WORK/original.mnt" || fail "the munition saved on quitting differs"
echo "passed"
