#!/bin/sh
# End-to-end smoke test of the real game: Engine starts under a virtual X server on the demo
# content, shows the first level of the first world, the player walks right while the right
# key is held (the screen changes where the player was), and the game shuts down cleanly when
# its window is asked to close.
#
# usage: engine_smoke.sh BIN_DIR     (the build's program folder, with data/ beside the programs)
# Exit status 77 when a tool it needs is missing (CTest reports the test as skipped).
set -eu

BIN=$1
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

# Pixels that differ between two pictures of the same size, inside the rectangle WxH+X+Y.
differing() {
    convert "$1" -crop "$3" +repage "$WORK/a.png"
    convert "$2" -crop "$3" +repage "$WORK/b.png"
    compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 | awk '{ printf "%d\n", $1 }' || true
}

# The game in a folder of its own, so that its Debug.log and Engine.ini stay there.
mkdir "$WORK/game"
cp "$BIN/Engine" "$WORK/game/"
ln -s "$BIN/data" "$WORK/game/data"

# The level start-up plays: the first level of the first world file, by name.
WORLD=$(ls "$BIN/data/wrd" | grep -i '\.wrd$' | LC_ALL=C sort | head -n 1)
[ -n "$WORLD" ] || fail "no world file in $BIN/data/wrd"
LEVEL=$("$BIN/wobble-inspect" world "$WORLD" |
    sed -n 's/.*"FileName": "\([^"]*\.lev\)".*/\1/p' | head -n 1)
[ -n "$LEVEL" ] || fail "world $WORLD names no level"

# Where the player stands and where it goes when walking right: the part of the headless game's
# picture that holding the right key for a second changes.
"$BIN/wobble-inspect" render "$LEVEL" --frames 50 --out "$WORK/still.bmp" >/dev/null
"$BIN/wobble-inspect" render "$LEVEL" --frames 50 --hold right@1-50 \
    --out "$WORK/moved.bmp" >/dev/null
compare "$WORK/still.bmp" "$WORK/moved.bmp" -compose src -highlight-color white \
    -lowlight-color black "$WORK/mask.png" 2>/dev/null || true
REGION=$(convert "$WORK/mask.png" -trim -format '%wx%h%X%Y' info:)
RENDERED=$(differing "$WORK/still.bmp" "$WORK/moved.bmp" "$REGION")
[ "$RENDERED" -gt 0 ] || fail "holding right changes nothing in the headless game"
echo "level $LEVEL of $WORLD; the player walks within $REGION ($RENDERED pixels change)"

# A virtual X server on a free display number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY

# In a sanitizer build the leak check stays off here: the X and desktop-bus libraries that SDL
# loads keep memory until the process ends, beyond what frame-pointer stacks can attribute. The
# game's own start-up and shutdown run under the leak check in the headless unit tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy "$WORK/game/Engine" >"$WORK/engine.out" 2>&1 &
ENGINE_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --name WobbleWick | head -n 1) ||
    fail "no WobbleWick window"

# The game's 800 x 600 picture inside its window (letterboxed when the window is larger).
GEOMETRY=$(xdotool getwindowgeometry "$WINDOW")
WX=$(echo "$GEOMETRY" | sed -n 's/.*Position: \([0-9]*\),.*/\1/p')
WY=$(echo "$GEOMETRY" | sed -n 's/.*Position: [0-9]*,\([0-9]*\).*/\1/p')
WW=$(echo "$GEOMETRY" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
WH=$(echo "$GEOMETRY" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
VIEW=$(awk -v x="$WX" -v y="$WY" -v w="$WW" -v h="$WH" 'BEGIN {
    s = w / 800 < h / 600 ? w / 800 : h / 600
    printf "%dx%d+%d+%d", 800 * s, 600 * s, x + (w - 800 * s) / 2, y + (h - 600 * s) / 2 }')
shot() {
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "$VIEW" +repage -filter point -resize '800x600!' "$WORK/$1"
}

# Waits for the level to be shown: many colours on the screen.
COLOURS=0
for _ in $(seq 60); do
    kill -0 "$ENGINE_PID" 2>/dev/null || fail "Engine ended early: $(cat "$WORK/engine.out")"
    shot before.png
    COLOURS=$(convert "$WORK/before.png" -format '%k' info:)
    [ "$COLOURS" -gt 16 ] && break
    sleep 0.5
done
[ "$COLOURS" -gt 16 ] || fail "the screen shows no level ($COLOURS colours)"
sleep 1
shot before.png
sleep 0.5
shot still.png

xdotool windowfocus "$WINDOW"
xdotool keydown Right
sleep 1.5
xdotool keyup Right
shot after.png

IDLE=$(differing "$WORK/before.png" "$WORK/still.png" "$REGION")
MOVED=$(differing "$WORK/before.png" "$WORK/after.png" "$REGION")
echo "pixels changed where the player was: $MOVED after walking, $IDLE standing still"
[ "$MOVED" -ge $((RENDERED / 2)) ] || fail "the player did not move ($MOVED pixels changed)"
[ "$IDLE" -lt $((MOVED / 2)) ] || fail "the screen changes as much without a key ($IDLE)"

# Closing: SDL turns the termination signal into the quit event that closing the window gives.
kill -TERM "$ENGINE_PID"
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
echo "passed"
