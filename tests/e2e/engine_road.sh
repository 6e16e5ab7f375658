#!/bin/sh
# End-to-end test of the real game on the demo content, as a player goes through it: Engine under
# a virtual X server, driven with real X input at the picture positions of the screens (mapped
# into the window, wherever and however large it is).
#
# usage: engine_road.sh BIN_DIR SCREEN MODE [ROAD]
#   SCREEN  the virtual screen, for example 1024x768x24
#   MODE    window (an 800 x 600 window) or full (the whole screen, the picture letterboxed)
#   ROAD    short (menus, a level start, the quit question, quitting) or whole (also plays the
#           first level to its end, starts the second, and loses every life in the third)
# Screenshots of every screen are kept in $E2E_SHOTS when set. Exit status 77 when a tool it
# needs is missing (CTest reports the test as skipped).
set -eu

BIN=$(cd "$1" && pwd)
SCREEN=$2
MODE=$3
ROAD=${4:-whole}
SHOT_PREFIX=""
. "$(dirname "$0")/engine_session.sh"
need_tools Xvfb xdotool import compare convert

make_game_folder
# The whole road plays the first level to its end in real time, holding Right and Ctrl and
# jumping all along: its copy of the level stops at 3,450 px, with the finish arch flush against
# that end, so that no jump carries the player past it.
if [ "$ROAD" = whole ]; then
    rm "$WORK/game/data"
    mkdir -p "$WORK/game/data/lev"
    for folder in "$BIN"/data/*/; do
        [ "$(basename "$folder")" = lev ] || ln -s "$folder" "$WORK/game/data/$(basename "$folder")"
    done
    ln -s "$BIN"/data/lev/*.lev "$WORK/game/data/lev/"
    rm "$WORK/game/data/lev/premiers_pas.lev"
    sed -e '/^Prop1Name=LevelWidth/{n;s/^Prop1Value=[0-9]*/Prop1Value=3450/;}' \
        -e '/^Source=arrivee\.elt/{n;n;s/^Prop0Value=[0-9]*/Prop0Value=3360/;}' \
        "$BIN/data/lev/premiers_pas.lev" >"$WORK/game/data/lev/premiers_pas.lev"
fi
GUIDS=$("$BIN/wobble-inspect" world aventure.wrd | sed -n 's/.*"Guid": "\({[^"]*}\)".*/\1/p')
FIRST=$(echo "$GUIDS" | sed -n 2p)
SECOND=$(echo "$GUIDS" | sed -n 3p)
[ -n "$SECOND" ] || fail "the demo world aventure.wrd has fewer than two levels"
# The second level counts as finished, so that the third is offered too.
{
    [ "$MODE" = window ] && printf '[Display]\r\nFullScreen=False\r\n'
    printf '[Finished Levels]\r\n%s=True\r\n' "$SECOND"
} >"$WORK/game/Engine.ini"

draw_expected_screens intro main config credits gametype worlds levels endlevel continue gameover
start_x

(cd "$WORK/game" && SDL_AUDIODRIVER=dummy ./Engine >"$WORK/engine.out" 2>&1) &
ENGINE_PID=$!
find_window

# A point of the picture on the X screen.
screen_x() {
    awk -v v="$VX" -v s="$SCALE" -v p="$1" 'BEGIN { printf "%d", v + p * s }'
}
screen_y() {
    awk -v v="$VY" -v s="$SCALE" -v p="$1" 'BEGIN { printf "%d", v + p * s }'
}

# A click at a point of the picture; then the pointer rests in a corner where no screen has a
# control, so that no button stays highlighted.
click() {
    X=$(screen_x "$1")
    Y=$(screen_y "$2")
    xdotool mousemove "$X" "$Y"
    sleep 0.15
    xdotool mousemove "$((X + 1))" "$Y" click 1
    sleep 0.3
    xdotool mousemove "$(screen_x 4)" "$(screen_y 4)"
    sleep 0.3
}

ini() {
    tr -d '\r' <"$WORK/game/Engine.ini" | grep -F "$1" || true
}

xdotool windowfocus "$WINDOW" 2>/dev/null || true
expect_screen intro intro 60 25
xdotool key Escape
expect_screen main main
echo "intro skipped with Escape; main menu"

click 437 317 # Config
expect_screen config config
click 300 420 # "Tirer"
xdotool key b
sleep 0.5
[ "$(ini Key6=)" = "Key6=66" ] || fail "rebinding Tirer to B wrote '$(ini Key6=)'"
click 737 525 # OK
# Back on the main menu, the button last pressed keeps the highlight that the reference gives
# to "Jouer", and the baby moves on: a wider margin, still far below another screen's.
expect_screen main-again main 40 12
echo "configuration: Tirer bound to B in Engine.ini"

click 437 407 # Credits
expect_screen credits credits
click 737 550 # OK
expect_screen main-after-credits main 40 12
echo "credits in and out"

click 437 227 # Jouer
expect_screen gametype gametype
click 437 237 # Mode Solo
expect_screen worlds worlds
click 150 220 # the demo world
expect_screen levels levels
click 150 220 # its first level
sleep 1.5
shot level1
D=$(difference level1 main)
[ "$D" -gt 30 ] || fail "the first level does not show ($D% differs from the main menu)"
"$BIN/wobble-inspect" render premiers_pas.lev --frames 60 --out "$WORK/expected-level1.bmp" >/dev/null
D=$(difference level1 level1)
[ "$D" -lt 12 ] || fail "the first level and its heads-up display are not where the game draws them ($D%)"
echo "Jouer, Mode Solo, the demo world, its first level: shown whole ($D% differs)"

if [ "$ROAD" = whole ]; then
    # Up pressed afresh for every jump and held to its top: a key held on does not jump again.
    # The jumps stop by themselves after the 120 s that the end screen is waited for.
    xdotool keydown Right keydown Control
    (for _ in $(seq 185); do
        xdotool keydown Up
        sleep 0.6
        xdotool keyup Up
        sleep 0.05
    done) &
    JUMPER_PID=$!
    expect_screen endlevel endlevel 120
    kill "$JUMPER_PID" 2>/dev/null || true
    wait "$JUMPER_PID" 2>/dev/null || true
    xdotool keyup Up keyup Control keyup Right
    echo "played to the end element"
    click 737 525 # OK
    sleep 1.5
    # The level's identifier also names its record, in a section of its own.
    ini "$FIRST=" | grep -qx "$FIRST=True" || fail "Engine.ini does not hold $FIRST=True"
    ini "$FIRST=" | grep -q "^$FIRST=[0-9]*,[0-9]*," || fail "Engine.ini holds no record of $FIRST"
    shot level2
    D=$(difference level2 endlevel)
    [ "$D" -gt 30 ] || fail "the second level does not start"
    echo "OK: the second level starts; Engine.ini holds the first one's identifier"
fi

xdotool key Escape
expect_screen quit-question continue
click 500 375 # Non
sleep 1
shot resumed
D=$(difference resumed continue)
[ "$D" -gt 30 ] || fail "Non did not resume the level"
xdotool key Escape
expect_screen quit-question-again continue
click 300 375 # Oui
expect_screen main-after-quit main 40 12
echo "Escape, Non resumes; Escape, Oui returns to the main menu"

if [ "$ROAD" = whole ]; then
    click 437 227 # Jouer
    click 437 237 # Mode Solo
    click 150 220 # the demo world
    expect_screen levels-again levels
    click 150 280 # its third level
    sleep 1
    xdotool keydown Right keydown Control
    expect_screen gameover gameover 160
    xdotool keyup Control keyup Right
    click 737 525 # OK
    expect_screen main-after-gameover main 40 12
    echo "the last death shows the game-over screen"
fi

click 437 497 # Quitter
expect_clean_end
echo "Quitter ends the program; passed"
