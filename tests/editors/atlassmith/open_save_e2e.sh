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
session_read_content world wrd "$WORLD"

# The window with a new, empty world, then with the demo world: its fields and level list fill it.
session_run "diteur de mondes"
session_shot "$WORK/empty.png"
session_keys ctrl+q
session_wait_exit
session_run "diteur de mondes" "data/wrd/$WORLD"
session_shot "$WORK/world.png"
FILLED=$(compare -metric AE "$WORK/empty.png" "$WORK/world.png" null: 2>&1 | awk '{ printf "%d\n", $1 }' || true)
[ "$FILLED" -gt 2000 ] || fail "the world is not shown ($FILLED pixels differ from the empty window)"

session_check_save world wrd "$WORLD"

session_keys ctrl+q
session_wait_exit
echo "passed"
