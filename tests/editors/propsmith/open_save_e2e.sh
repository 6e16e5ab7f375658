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
"$BIN/wobble-inspect" --root "$WORK/app" element "$ELEMENT" >"$WORK/before.json" ||
    fail "the game cannot read the demo element"
cp "$WORK/app/data/elt/$ELEMENT" "$WORK/original.elt"

session_run "Editeur d'éléments" "data/elt/$ELEMENT"
session_shot "$WORK/appearance.png"
COLOURS=$(convert "$WORK/appearance.png" -format '%k' info:)
[ "$COLOURS" -gt 64 ] || fail "the picture is not shown ($COLOURS colours)"

# Emptied behind the editor's back: only the save can bring the content back.
: >"$WORK/app/data/elt/$ELEMENT"
session_keys ctrl+s
cmp -s "$WORK/original.elt" "$WORK/app/data/elt/$ELEMENT" || fail "Ctrl+S did not write the element back as it was"
"$BIN/wobble-inspect" --root "$WORK/app" element "$ELEMENT" >"$WORK/after.json"
cmp -s "$WORK/before.json" "$WORK/after.json" || fail "the game reads other content after the save"

session_keys ctrl+q
session_wait_exit
echo "passed"
