#!/bin/sh
# The real Engine's CPU under a virtual X server at 800 x 600 in a window: in the main menu,
# with the focus lost, playing the first level and paused in it (no window manager: the focus is
# lost to the root window). Each figure is the share of
# one core the whole process used (every thread, from the scheduler's counts) over SECONDS.
#   bench/engine_cpu.sh BIN [SECONDS]
set -u
BIN=$(cd "$1" && pwd) || exit 1 # the game folder links to its data/ by this path
SECONDS_EACH=${2:-10}
. "$(dirname "$0")/../tests/support/xvfb.sh"
need_tools Xvfb xdotool xwininfo import

WORK=$(mktemp -d)
XVFB_PID=""
ENGINE_PID=""
cleanup() {
    [ -n "$ENGINE_PID" ] && kill "$ENGINE_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAILED: $*"
    exit 1
}

TICKS=$(getconf CLK_TCK)

# Per cent of a core the Engine used over SECONDS_EACH.
cpu() {
    before=$(awk '{ print $14 + $15 }' "/proc/$ENGINE_PID/stat")
    sleep "$SECONDS_EACH"
    after=$(awk '{ print $14 + $15 }' "/proc/$ENGINE_PID/stat")
    awk -v a="$before" -v b="$after" -v t="$TICKS" -v s="$SECONDS_EACH" \
        'BEGIN { printf "%.1f", (b - a) * 100 / (t * s) }'
}

start_engine() {
    (cd "$WORK/game" && exec ./Engine "$@" >"$WORK/engine.out" 2>&1) &
    ENGINE_PID=$!
    WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name WobbleWick | head -n 1) ||
        fail "no WobbleWick window"
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
    sleep 2
}

stop_engine() {
    kill "$ENGINE_PID" 2>/dev/null || true
    wait "$ENGINE_PID" 2>/dev/null || true
    ENGINE_PID=""
}

# Waits until the picture stays the same for a second (the intro has given way to the menu).
settle() {
    for _ in $(seq 30); do
        import -window root "$WORK/a.bmp"
        sleep 1
        import -window root "$WORK/b.bmp"
        cmp -s "$WORK/a.bmp" "$WORK/b.bmp" && return 0
        xdotool key Escape
    done
    fail "the picture never rests"
}

lose_focus() {
    ROOT=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    xdotool windowfocus "$ROOT"
    sleep 1
}

# The game in a folder of its own, so that its Debug.log and Engine.ini stay there.
mkdir "$WORK/game"
cp "$BIN/Engine" "$WORK/game/"
ln -s "$BIN/data" "$WORK/game/data"
printf '[Display]\r\nFullScreen=False\r\n' >"$WORK/game/Engine.ini"
xvfb_start 800x600x24 cpu
DISPLAY=$XVFB_DISPLAY
export DISPLAY

start_engine
xdotool key Escape
settle
echo "main menu: $(cpu) % of a core"
lose_focus
echo "main menu, focus lost: $(cpu) % of a core"
stop_engine

# The first level through the menus; the window fills the virtual screen, so a point of the
# picture is a point of the screen. The pointer then rests in a corner, over no control.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 1
    xdotool mousemove 4 4
}
start_engine
xdotool key Escape
settle
click 437 227 # Jouer
click 437 237 # Mode Solo
click 150 220 # the first world
click 150 220 # its first level
sleep 2
echo "playing: $(cpu) % of a core"
lose_focus
echo "playing, focus lost: $(cpu) % of a core"
xdotool windowfocus --sync "$WINDOW"
sleep 1
xdotool key Pause
sleep 1
echo "paused: $(cpu) % of a core"
stop_engine
