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
for tool in Xvfb xdotool import compare convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

WORK=$(mktemp -d)
XVFB_PID=""
ENGINE_PID=""
cleanup() {
    if [ -n "$ENGINE_PID" ]; then
        kill "$ENGINE_PID" 2>/dev/null || true
        for _ in $(seq 20); do
            kill -0 "$ENGINE_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$ENGINE_PID" 2>/dev/null || true
    fi
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAILED: $*"
    if [ -f "$WORK/game/Debug.log" ]; then
        echo "--- Debug.log"
        cat "$WORK/game/Debug.log"
    fi
    exit 1
}

# The game in a folder of its own, so that its Debug.log and Engine.ini stay there.
mkdir "$WORK/game"
cp "$BIN/Engine" "$WORK/game/"
ln -s "$BIN/data" "$WORK/game/data"
GUIDS=$("$BIN/wobble-inspect" world aventure.wrd | sed -n 's/.*"Guid": "\({[^"]*}\)".*/\1/p')
FIRST=$(echo "$GUIDS" | sed -n 2p)
SECOND=$(echo "$GUIDS" | sed -n 3p)
[ -n "$SECOND" ] || fail "the demo world aventure.wrd has fewer than two levels"
# The second level counts as finished, so that the third is offered too.
{
    [ "$MODE" = window ] && printf '[Display]\r\nFullScreen=False\r\n'
    printf '[Finished Levels]\r\n%s=True\r\n' "$SECOND"
} >"$WORK/game/Engine.ini"

# What every screen looks like, drawn by the game's own code without a display.
for name in intro main config credits gametype worlds levels endlevel continue gameover; do
    "$BIN/wobble-inspect" screen "$name" --frames 2 --out "$WORK/expected-$name.bmp" >/dev/null ||
        fail "wobble-inspect screen $name"
done

Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY

(cd "$WORK/game" && SDL_AUDIODRIVER=dummy ./Engine >"$WORK/engine.out" 2>&1) &
ENGINE_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name WobbleWick | head -n 1) ||
    fail "no WobbleWick window"
sleep 1

# The 800 x 600 picture inside the window: scaled to fit, centred.
GEOMETRY=$(xdotool getwindowgeometry "$WINDOW")
WX=$(echo "$GEOMETRY" | sed -n 's/.*Position: \([0-9]*\),.*/\1/p')
WY=$(echo "$GEOMETRY" | sed -n 's/.*Position: [0-9]*,\([0-9]*\).*/\1/p')
WW=$(echo "$GEOMETRY" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
WH=$(echo "$GEOMETRY" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
echo "window ${WW}x${WH} at $WX,$WY on a $SCREEN screen ($MODE)"
if [ "$MODE" = window ]; then
    [ "$WW" -eq 800 ] && [ "$WH" -eq 600 ] || fail "the window is ${WW}x${WH}, not 800x600"
else
    SW=${SCREEN%%x*}
    [ "$WW" -eq "$SW" ] || fail "full screen: the window is $WW wide on a $SW screen"
fi
SCALE=$(awk -v w="$WW" -v h="$WH" 'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600; print s }')
VX=$(awk -v x="$WX" -v w="$WW" -v s="$SCALE" 'BEGIN { printf "%d", x + (w - int(800 * s)) / 2 }')
VY=$(awk -v y="$WY" -v h="$WH" -v s="$SCALE" 'BEGIN { printf "%d", y + (h - int(600 * s)) / 2 }')
VIEW=$(awk -v s="$SCALE" -v x="$VX" -v y="$VY" 'BEGIN { printf "%dx%d+%d+%d", 800 * s, 600 * s, x, y }')

# The picture as the player sees it, brought back to 800 x 600.
shot() {
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "$VIEW" +repage -filter point -resize '800x600!' "$WORK/$1.png"
    if [ -n "${E2E_SHOTS:-}" ]; then
        mkdir -p "$E2E_SHOTS"
        cp "$WORK/screen.png" "$E2E_SHOTS/$MODE-$1.png"
    fi
}

# Per cent of the picture that differs from the headless drawing of a screen.
difference() {
    compare -metric AE -fuzz 12% "$WORK/$1.png" "$WORK/expected-$2.bmp" null: 2>&1 |
        awk '{ printf "%d\n", $1 * 100 / 480000 }' || true
}

# Waits until the screen shows EXPECTED (less than LIMIT%, 6 unless given, of the picture
# differs), keeping the shot as NAME.
expect_screen() {
    for _ in $(seq "${3:-40}"); do
        kill -0 "$ENGINE_PID" 2>/dev/null || fail "Engine ended early: $(cat "$WORK/engine.out")"
        shot "$1"
        D=$(difference "$1" "$2")
        [ "$D" -lt "${4:-6}" ] && return 0
        sleep 0.25
    done
    fail "the screen does not show $2 ($D% of the picture differs; see $1.png)"
}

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
expect_screen main-again main
echo "configuration: Tirer bound to B in Engine.ini"

click 437 407 # Credits
expect_screen credits credits
click 737 550 # OK
expect_screen main-after-credits main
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
    xdotool keydown Right keydown Control keydown Up
    expect_screen endlevel endlevel 120
    xdotool keyup Up keyup Control keyup Right
    echo "played to the end element"
    click 737 525 # OK
    sleep 1.5
    [ "$(ini "$FIRST=")" = "$FIRST=True" ] || fail "Engine.ini does not hold $FIRST=True"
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
expect_screen main-after-quit main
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
    expect_screen main-after-gameover main
    echo "the last death shows the game-over screen"
fi

click 437 497 # Quitter
STATUS=0
wait "$ENGINE_PID" || STATUS=$?
ENGINE_PID=""
[ "$STATUS" -eq 0 ] || fail "Engine exited with status $STATUS: $(cat "$WORK/engine.out")"
LAST=$(tail -n 1 "$WORK/game/Debug.log" | tr -d '\r')
case "$LAST" in
*"WobbleWick Closed.") ;;
*) fail "Debug.log does not end with WobbleWick Closed. (last line: $LAST)" ;;
esac
if grep -q "PANIC MODE" "$WORK/game/Debug.log"; then
    fail "Debug.log holds a PANIC MODE line"
fi
echo "Quitter ends the program; passed"
