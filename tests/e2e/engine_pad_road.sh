#!/bin/sh
# End-to-end test of the solo road without the mouse: the real game under a virtual X server,
# driven by a controller that the game makes itself and works from the lines of a named pipe
# (Engine --scripted-pad), and by real X key presses.
#
# usage: engine_pad_road.sh BIN_DIR SCREEN MODE
#   SCREEN  the virtual screen, for example 1024x768x24
#   MODE    window (an 800 x 600 window) or full (the whole screen, the picture letterboxed)
# Screenshots are kept in $E2E_SHOTS when set. Exit status 77 when a tool it needs is missing.
set -eu

BIN=$(cd "$1" && pwd)
SCREEN=$2
MODE=$3
for tool in Xvfb xdotool import compare convert mkfifo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

WORK=$(mktemp -d)
XVFB_PID=""
ENGINE_PID=""
cleanup() {
    exec 4>&- 2>/dev/null || true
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
    [ -f "$WORK/game/Debug.log" ] && { echo "--- Debug.log"; cat "$WORK/game/Debug.log"; }
    exit 1
}

mkdir "$WORK/game"
cp "$BIN/Engine" "$WORK/game/"
ln -s "$BIN/data" "$WORK/game/data"
[ "$MODE" = window ] && printf '[Display]\r\nFullScreen=False\r\n' >"$WORK/game/Engine.ini"
for name in main config gametype worlds levels continue pause; do
    "$BIN/wobble-inspect" screen "$name" --frames 2 --out "$WORK/expected-$name.bmp" >/dev/null ||
        fail "wobble-inspect screen $name"
done

# E2E_DISPLAY (for example :65) asks for that display; otherwise Xvfb takes a free one.
Xvfb ${E2E_DISPLAY:-} -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY

# The pipe stays open for writing (read-write, so that opening it does not wait for the game).
mkfifo "$WORK/pad"
exec 4<>"$WORK/pad"
(cd "$WORK/game" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy ./Engine --scripted-pad "$WORK/pad" >"$WORK/engine.out" 2>&1) &
ENGINE_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name WobbleWick | head -n 1) ||
    fail "no WobbleWick window"
sleep 1
xdotool windowfocus "$WINDOW" 2>/dev/null || true

GEOMETRY=$(xdotool getwindowgeometry "$WINDOW")
WX=$(echo "$GEOMETRY" | sed -n 's/.*Position: \([0-9]*\),.*/\1/p')
WY=$(echo "$GEOMETRY" | sed -n 's/.*Position: [0-9]*,\([0-9]*\).*/\1/p')
WW=$(echo "$GEOMETRY" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
WH=$(echo "$GEOMETRY" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
echo "window ${WW}x${WH} at $WX,$WY on a $SCREEN screen ($MODE)"
SCALE=$(awk -v w="$WW" -v h="$WH" 'BEGIN { s = w / 800 < h / 600 ? w / 800 : h / 600; print s }')
VX=$(awk -v x="$WX" -v w="$WW" -v s="$SCALE" 'BEGIN { printf "%d", x + (w - int(800 * s)) / 2 }')
VY=$(awk -v y="$WY" -v h="$WH" -v s="$SCALE" 'BEGIN { printf "%d", y + (h - int(600 * s)) / 2 }')
VIEW=$(awk -v s="$SCALE" -v x="$VX" -v y="$VY" 'BEGIN { printf "%dx%d+%d+%d", 800 * s, 600 * s, x, y }')
# The pointer rests in a corner where no screen has a control.
xdotool mousemove "$((VX + 4))" "$((VY + 4))"

shot() {
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "$VIEW" +repage -filter point -resize '800x600!' "$WORK/$1.png"
    if [ -n "${E2E_SHOTS:-}" ]; then
        mkdir -p "$E2E_SHOTS"
        cp "$WORK/screen.png" "$E2E_SHOTS/pad-$MODE-$1.png"
    fi
}
difference() {
    compare -metric AE -fuzz 12% "$WORK/$1.png" "$WORK/$2" null: 2>&1 |
        awk '{ printf "%d\n", $1 * 100 / 480000 }' || true
}
# Waits until the screen shows the headless drawing EXPECTED (less than LIMIT% differs; the
# highlight and the pointer make a few per cent).
expect_screen() {
    for _ in $(seq 40); do
        kill -0 "$ENGINE_PID" 2>/dev/null || fail "Engine ended early: $(cat "$WORK/engine.out")"
        shot "$1"
        D=$(difference "$1" "expected-$2.bmp")
        [ "$D" -lt "${3:-8}" ] && return 0
        sleep 0.25
    done
    fail "the screen does not show $2 ($D% of the picture differs; see $1.png)"
}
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
expect_screen main main
echo "Start ends the intro"

xdotool key Down Down Return
expect_screen config config
xdotool key Escape
expect_screen main-again main
echo "keyboard: Down, Down, Return opens the configuration; Escape leaves it"

pad up south
expect_screen gametype gametype
pad down south
expect_screen worlds worlds
pad down south
expect_screen levels levels
pad down south
sleep 1.5
shot level1
D=$(difference level1 expected-main.bmp)
[ "$D" -gt 30 ] || fail "the first level does not show ($D% differs from the main menu)"
echo "controller: Jouer, Mode Solo, the demo world, its first level"

echo "stick 32767 0" >&4
sleep 1.5
echo "stick 0 0" >&4
sleep 0.5
shot walked
D=$(difference walked level1.png)
[ "$D" -gt 0 ] || fail "the stick held right did not move anything"
echo "the stick walks ($D% of the picture changed)"

pad start
expect_screen pause pause
pad east
sleep 1
shot resumed
D=$(difference resumed expected-pause.bmp)
[ "$D" -gt 30 ] || fail "east did not resume the level"
pad back
expect_screen quit-question continue
pad east
sleep 1
pad back
expect_screen quit-question-again continue
pad right south
expect_screen main-after-quit main
echo "Start pauses and east resumes; Back asks, east says Non; Back, Oui returns to the menu"

xdotool key Up Return
STATUS=0
wait "$ENGINE_PID" || STATUS=$?
ENGINE_PID=""
[ "$STATUS" -eq 0 ] || fail "Engine exited with status $STATUS: $(cat "$WORK/engine.out")"
tail -n 1 "$WORK/game/Debug.log" | grep -q "WobbleWick Closed." ||
    fail "Debug.log does not end with WobbleWick Closed."
if grep -q "PANIC MODE" "$WORK/game/Debug.log"; then
    fail "Debug.log holds a PANIC MODE line"
fi
echo "keyboard: Up, Return on Quitter ends the program; passed"
