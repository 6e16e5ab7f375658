#!/bin/sh
# The level editor's play-test: `Engine --level FILE.lev` plays that level alone under a
# virtual X server, shows it (the picture is not the menus' black intro), and Escape ends the
# program with status 0. Exit status 77 when a tool it needs is missing.
#   engine_playtest.sh BIN
set -u
BIN=$1
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

WORK=$(mktemp -d)
XVFB_PID=""
ENGINE_PID=""
cleanup() {
    [ -n "$ENGINE_PID" ] && kill -KILL "$ENGINE_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAILED: $*"
    [ -f "$WORK/game/Debug.log" ] && cat "$WORK/game/Debug.log"
    exit 1
}

mkdir "$WORK/game"
cp "$BIN/Engine" "$WORK/game/"
ln -s "$BIN/data" "$WORK/game/data"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$WORK/display")
export DISPLAY

"$WORK/game/Engine" --level "$WORK/game/data/lev/premiers_pas.lev" &
ENGINE_PID=$!
shown=""
for _ in $(seq 100); do
    sleep 0.2
    import -window root "$WORK/shot.png" 2>/dev/null || continue
    # The level's sky fills the top of the picture: its mean is far from black.
    mean=$(convert "$WORK/shot.png" -crop 800x200+0+0 -format '%[fx:int(mean*100)]' info:)
    if [ "$mean" -gt 20 ]; then
        shown=yes
        break
    fi
done
[ -n "$shown" ] || fail "the level was not shown"
xdotool key Escape
for _ in $(seq 50); do
    kill -0 "$ENGINE_PID" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$ENGINE_PID" 2>/dev/null && fail "Escape did not end the play-test"
wait "$ENGINE_PID"
status=$?
ENGINE_PID=""
[ "$status" -eq 0 ] || fail "the play-test ended with status $status"
echo "play-test shown and ended by Escape"
