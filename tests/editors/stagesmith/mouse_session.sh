# A level changed with the mouse alone under a virtual X server of SESSION_SCREEN, sourced by
# the scripts that set it: stagesmith fills the screen, a bound is dragged from the catalogue
# into the view, the wheel zooms, the middle button pans, and the saved level holds the new
# bound where the game reads it. Screenshots of the whole screen are kept in WOBBLE_E2E_SHOTS
# when it is set.
set -eu
BIN=$1
. "$(dirname "$0")/../support/editor_session.sh"

LEVEL=premiers_pas.lev
SIZE=${SESSION_SCREEN%x*}
session_start stagesmith
# The level check runs the inspection tool found beside the editor.
cp "$BIN/wobble-inspect" "$WORK/app/"
XDG_CONFIG_HOME="$WORK/config"
export XDG_CONFIG_HOME
session_own_folder lev
session_read_content level lev "$LEVEL"
BOUNDS_BEFORE=$(grep -o '"Name"' "$WORK/before.json" | wc -l)

session_run "diteur d" "data/lev/$LEVEL"
xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" "${SIZE%x*}" "${SIZE#*x}"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"

shot() {
    import -window root "$WORK/$1.png"
    [ -n "${WOBBLE_E2E_SHOTS:-}" ] && cp "$WORK/$1.png" "$WOBBLE_E2E_SHOTS/stagesmith_${SIZE}_$1.png"
    true
}

# The first catalogue line (a bound), dragged into the middle of the view.
LIST_X=$((X + WIDTH - 200 + 60))
LIST_Y=$((Y + 60))
VIEW_X=$((X + 32 + (WIDTH - 439) / 2))
VIEW_Y=$((Y + 200))
xdotool mousemove "$LIST_X" "$LIST_Y" click 1
sleep 0.3
xdotool mousemove "$LIST_X" "$LIST_Y" mousedown 1
for step in 10 20 40 80 160; do
    xdotool mousemove "$((LIST_X - step))" "$LIST_Y"
    sleep 0.1
done
xdotool mousemove "$VIEW_X" "$VIEW_Y"
sleep 0.3
xdotool mousemove "$((VIEW_X + 1))" "$VIEW_Y"
sleep 0.3
xdotool mouseup 1
sleep 1
shot dropped

# Wheel zoom in twice over the view, then a middle-button pan.
xdotool mousemove "$VIEW_X" "$VIEW_Y" click 4 click 4
sleep 0.5
xdotool mousedown 2 mousemove "$((VIEW_X - 100))" "$((VIEW_Y))" mouseup 2
sleep 0.5
shot zoomed

session_keys ctrl+s
"$BIN/wobble-inspect" --root "$WORK/app" level "$LEVEL" >"$WORK/after.json" ||
    fail "the game cannot read the saved level"
BOUNDS_AFTER=$(grep -o '"Name"' "$WORK/after.json" | wc -l)
[ "$BOUNDS_AFTER" -gt "$BOUNDS_BEFORE" ] ||
    fail "the dropped bound is not in the saved level ($BOUNDS_BEFORE then $BOUNDS_AFTER)"
echo "passed"
