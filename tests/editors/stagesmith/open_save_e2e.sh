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
. "$(dirname "$0")/../support/editor_session.sh"

LEVEL=premiers_pas.lev
session_start stagesmith
session_own_folder lev
session_read_content level lev "$LEVEL"

session_run "diteur d" "data/lev/$LEVEL"
session_shot "$WORK/opened.png"
[ -n "${WOBBLE_E2E_SHOTS:-}" ] && cp "$WORK/opened.png" "$WOBBLE_E2E_SHOTS/stagesmith_opened.png"
# A square well inside the level view, below the buttons and left of the lists.
COLOURS=$(convert "$WORK/opened.png" -crop 500x450+60+140 +repage -format %k info:)
echo "the level view shows $COLOURS colours"
[ "$COLOURS" -gt 200 ] || fail "the window does not show the level"

session_check_save level lev "$LEVEL"
echo "passed"
