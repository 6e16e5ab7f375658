#!/bin/sh
# End-to-end run of the element editor: it opens a demo element named on its command line and
# shows it (its picture and its properties), Ctrl+S writes the element back, and the game's
# reader then finds the same content in it; Ctrl+Q ends the editor, with no question since
# nothing was changed.
#
# usage: open_save_e2e.sh BIN_DIR     (exit status 77 when a tool is missing)
set -eu
BIN=$1
. "$(dirname "$0")/../support/editor_session.sh"

ELEMENT=piece.elt
session_start propsmith
session_own_folder elt
session_read_content element elt "$ELEMENT"

session_run "diteur d'éléments" "data/elt/$ELEMENT"
session_shot "$WORK/appearance.png"
COLOURS=$(convert "$WORK/appearance.png" -format '%k' info:)
[ "$COLOURS" -gt 64 ] || fail "the picture is not shown ($COLOURS colours)"

session_check_save element elt "$ELEMENT"

session_keys ctrl+q
session_wait_exit
echo "passed"
