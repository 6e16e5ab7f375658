#!/bin/sh
# End-to-end run of the character editor: castsmith opens a demo enemy named on its command
# line and shows it filled in, Ctrl+S writes the enemy back, and the game's reader then finds the
# same content in it; Ctrl+Q asks the quit question, Return answers "Oui" (the file is saved
# again, unchanged) and the editor ends.
#
# usage: open_save_e2e.sh BIN_DIR     (exit status 77 when a tool is missing)
set -eu
BIN=$1
. "$(dirname "$0")/../support/editor_session.sh"

ENEMY=pikou.enm
session_start castsmith
session_own_folder enm
session_read_content character enm "$ENEMY"

session_run "diteur de joueur et d'ennemis" "data/enm/$ENEMY"
session_shot "$WORK/appearance.png"
[ -n "${WOBBLE_E2E_SHOTS:-}" ] && cp "$WORK/appearance.png" "$WOBBLE_E2E_SHOTS/castsmith.png"
COLOURS=$(convert "$WORK/appearance.png" -format '%k' info:)
[ "$COLOURS" -gt 20 ] || fail "the enemy is not shown ($COLOURS colours)"

session_check_save character enm "$ENEMY"
session_keys ctrl+q
# To the question box, which has the keyboard once it shows.
xdotool key Return
session_wait_exit
cmp -s "$WORK/original" "$WORK/app/data/enm/$ENEMY" || fail "the quit's save changed the enemy"
echo "passed"
