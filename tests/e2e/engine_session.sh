# What the game's end-to-end scripts share; sourced by them once BIN, SCREEN and MODE are set.
# Screenshots are kept in $E2E_SHOTS when set; E2E_DISPLAY (for example :65) asks Xvfb for that
# display, otherwise it takes a free one.

. "$(dirname "$0")/../support/xvfb.sh"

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
make_game_folder() {
    mkdir "$WORK/game"
    cp "$BIN/Engine" "$WORK/game/"
    ln -s "$BIN/data" "$WORK/game/data"
}

# What each named screen looks like, drawn by the game's own code without a display.
draw_expected_screens() {
    for name in "$@"; do
        "$BIN/wobble-inspect" screen "$name" --frames 2 --out "$WORK/expected-$name.bmp" >/dev/null ||
            fail "wobble-inspect screen $name"
    done
}

start_x() {
    xvfb_start "$SCREEN" game-x "${E2E_DISPLAY:-}"
    DISPLAY=$XVFB_DISPLAY
    export DISPLAY
}

# Once Engine runs (ENGINE_PID): its window, and the 800 x 600 picture inside it (scaled to
# fit, centred) as VX, VY, SCALE and VIEW.
find_window() {
    WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name WobbleWick | head -n 1) ||
        fail "no WobbleWick window"
    sleep 1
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
}

# The picture as the player sees it, brought back to 800 x 600, as NAME.png.
shot() {
    import -window root "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "$VIEW" +repage -filter point -resize '800x600!' "$WORK/$1.png"
    if [ -n "${E2E_SHOTS:-}" ]; then
        mkdir -p "$E2E_SHOTS"
        cp "$WORK/screen.png" "$E2E_SHOTS/$SHOT_PREFIX$MODE-$1.png"
    fi
}

# Per cent of the picture that differs between two files of $WORK.
differing() {
    compare -metric AE -fuzz 12% "$WORK/$1" "$WORK/$2" null: 2>&1 |
        awk '{ printf "%d\n", $1 * 100 / 480000 }' || true
}

# Per cent of shot NAME that differs from the headless drawing of a screen.
difference() {
    differing "$1.png" "expected-$2.bmp"
}

# Waits until the screen shows EXPECTED (less than LIMIT%, 6 unless given, of the picture
# differs; TRIES looks, 40 unless given), keeping the shot as NAME.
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

# Engine ended by the road: status 0, a log that ends as a clean shutdown does, no panic.
expect_clean_end() {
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
}
