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
. "$(dirname "$0")/../support/editor_session.sh"

MUNITION=$(ls "$BIN/data/mnt" | grep -i '\.mnt$' | LC_ALL=C sort | head -n 1)
[ -n "$MUNITION" ] || fail "no munition in $BIN/data/mnt"
session_start ammosmith
session_own_folder mnt
session_read_content munition mnt "$MUNITION"

TITLE="diteur de munitions"
session_run "$TITLE"
session_shot "$WORK/empty.png"
session_kill

session_run "$TITLE" "data/mnt/$MUNITION"
session_shot "$WORK/opened.png"
[ -n "${WOBBLE_E2E_SHOTS:-}" ] && cp "$WORK/opened.png" "$WOBBLE_E2E_SHOTS/ammosmith_opened.png"
CHANGED=$(compare -metric AE "$WORK/empty.png" "$WORK/opened.png" null: 2>&1 |
    awk '{ printf "%d\n", $1 }' || true)
echo "the opened munition changes $CHANGED pixels of the empty window"
[ "$CHANGED" -gt 200 ] || fail "the window does not show the munition"

session_check_save munition mnt "$MUNITION"
# Quitting: the question, "Oui" by default (saves again, to the same file), and the end.
session_keys ctrl+q
xdotool key --clearmodifiers Return
session_wait_exit
cmp -s "$WORK/original" "$WORK/app/data/mnt/$MUNITION" || fail "the munition saved on quitting differs"
echo "passed"
