#!/bin/sh
# End-to-end run of the world editor: it opens a demo world named on its command line and shows
# it (the world's fields and its list of levels), Ctrl+S writes the world back, and the game's
# reader then finds the same content in it; Ctrl+Q ends the editor, with no question since
# nothing was changed.
#
# usage: open_save_e2e.sh BIN_DIR     (exit status 77 when a tool is missing)
set -eu
BIN=$1
. "$(dirname "$0")/../support/editor_session.sh"

WORLD=aventure.wrd
session_start atlassmith
session_own_folder wrd
"$BIN/wobble-inspect" --root "$WORK/app" world "$WORLD" >"$WORK/before.json" ||
    fail "the game cannot read the demo world"
cp "$WORK/app/data/wrd/$WORLD" "$WORK/original.wrd"

# The window without a world, then with the demo world: its fields and level list fill it.
session_run "Editeur de mondes"
session_shot "$WORK/empty.png"
session_keys ctrl+q
session_wait_exit
session_run "Editeur de mondes" "data/wrd/$WORLD"
session_shot "$WORK/world.png"
FILLED=$(compare -metric AE "$WORK/empty.png" "$WORK/world.png" null: 2>&1 | awk '{ printf "%d\n", $1 }' || true)
[ "$FILLED" -gt 2000 ] || fail "the world is not shown ($FILLED pixels differ from the empty window)"

: >"$WORK/app/data/wrd/$WORLD"
session_keys ctrl+s
cmp -s "$WORK/original.wrd" "$WORK/app/data/wrd/$WORLD" || fail "Ctrl+S did not write the world back as it was"
"$BIN/wobble-inspect" --root "$WORK/app" world "$WORLD" >"$WORK/after.json"
cmp -s "$WORK/before.json" "$WORK/after.json" || fail "the game reads other content after the save"

session_keys ctrl+q
session_wait_exit
echo "passed"
