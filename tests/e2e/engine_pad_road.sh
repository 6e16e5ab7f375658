#!/bin/sh
# End-to-end test of the solo road without the mouse: the real game under a virtual X server,
# driven by a controller that the game makes itself and works from the lines of a named pipe
# (Engine --scripted-pad), and by real X key presses.
#
# usage: engine_pad_road.sh BIN_DIR SCREEN MODE
#   SCREEN  the virtual screen, for example 1024x768x24
#   MODE    window (an 800 x 600 window) or full (the whole screen, the picture letterboxed)
# Exit status 77 when a tool it needs is missing (see engine_session.sh for E2E_SHOTS and
# E2E_DISPLAY).
set -eu

BIN=$(cd "$1" && pwd)
SCREEN=$2
MODE=$3
SHOT_PREFIX=pad-
. "$(dirname "$0")/engine_session.sh"
need_tools Xvfb xdotool import compare convert mkfifo

make_game_folder
[ "$MODE" = window ] && printf '[Display]\r\nFullScreen=False\r\n' >"$WORK/game/Engine.ini"
draw_expected_screens main config gametype worlds levels continue pause
start_x

# The pipe stays open for writing (read-write, so that opening it does not wait for the game).
mkfifo "$WORK/pad"
exec 4<>"$WORK/pad"
(cd "$WORK/game" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy ./Engine --scripted-pad "$WORK/pad" >"$WORK/engine.out" 2>&1) &
ENGINE_PID=$!
find_window
xdotool windowfocus "$WINDOW" 2>/dev/null || true
# The pointer rests in a corner where no screen has a control.
xdotool mousemove "$((VX + 4))" "$((VY + 4))"

# A press and release of controller buttons, one after the other.
pad() {
    for button in "$@"; do
        echo "press $button" >&4
        sleep 0.2
        echo "release $button" >&4
        sleep 0.3
    done
}

shot intro
pad start
expect_screen main main 40 8
echo "Start ends the intro"

# The menu opens with "Jouer" highlighted.
xdotool key Down Return
expect_screen config config 40 8
xdotool key Escape
expect_screen main-again main 40 12
echo "keyboard: Down, Return opens the configuration; Escape leaves it"

pad up south
expect_screen gametype gametype 40 8
pad down south
expect_screen worlds worlds 40 8
pad down south
expect_screen levels levels 40 8
pad down south
sleep 1.5
shot level1
D=$(difference level1 main)
[ "$D" -gt 30 ] || fail "the first level does not show ($D% differs from the main menu)"
echo "controller: Jouer, Mode Solo, the demo world, its first level"

echo "stick 32767 0" >&4
sleep 1.5
echo "stick 0 0" >&4
sleep 0.5
shot walked
D=$(differing walked.png level1.png)
[ "$D" -gt 0 ] || fail "the stick held right did not move anything"
echo "the stick walks ($D% of the picture changed)"

pad start
expect_screen pause pause 40 8
pad east
sleep 1
shot resumed
D=$(difference resumed pause)
[ "$D" -gt 30 ] || fail "east did not resume the level"
pad back
expect_screen quit-question continue 40 8
pad east
sleep 1
pad back
expect_screen quit-question-again continue 40 8
pad right south
expect_screen main-after-quit main 40 12
echo "Start pauses and east resumes; Back asks, east says Non; Back, Oui returns to the menu"

# The menu highlights "Jouer" as it comes back; give it that moment before the keys.
sleep 0.5
xdotool key Up
sleep 0.3
xdotool key Return
expect_clean_end
echo "keyboard: Up, Return on Quitter ends the program; passed"
