#!/bin/sh
# Two games on one machine play a network level: each under its own virtual X server, driven
# with real X input through the network menu (the server with its name, the client with the
# server's address and its name) to the duel level, where both show play; then the server
# quits, the client is told its partner left and goes back to the main menu, and both end with
# "Quitter". Exit status 77 when a tool it needs is missing.
#   engine_network.sh BIN
set -u
BIN=$(cd "$1" && pwd)
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool import convert compare

WORK=$(mktemp -d)
PIDS=""
cleanup() {
    for pid in $PIDS; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAILED: $*"
    for side in server client; do
        echo "--- $side Debug.log"
        cat "$WORK/$side/Debug.log" 2>/dev/null
    done
    exit 1
}

# A loopback port that nothing listens on now.
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
for name in main gametype; do
    "$BIN/wobble-inspect" screen "$name" --frames 2 --out "$WORK/expected-$name.bmp" >/dev/null ||
        fail "wobble-inspect screen $name"
done

# start SIDE: a game folder, a virtual X server and the game in a window on it.
start() {
    mkdir "$WORK/$1"
    cp "$BIN/Engine" "$WORK/$1/"
    ln -s "$BIN/data" "$WORK/$1/data"
    printf '[Display]\r\nFullScreen=False\r\n[Network]\r\nPort=%s\r\n' "$PORT" >"$WORK/$1/Engine.ini"
    xvfb_start 1024x768x24 "$1"
    PIDS="$PIDS $XVFB_PID"
    (cd "$WORK/$1" && DISPLAY=":$(cat "$WORK/$1.display")" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
        exec ./Engine >"$WORK/$1.out" 2>&1) &
    echo $! >"$WORK/$1.pid"
    PIDS="$PIDS $!"
}

# on SIDE COMMAND...: xdotool on that side's display.
on() {
    SIDE=$1
    shift
    DISPLAY=":$(cat "$WORK/$SIDE.display")" "$@"
}

# origin SIDE: where the 800 x 600 picture of the side's window starts on its screen.
origin() {
    WINDOW=$(on "$1" timeout 30 xdotool search --sync --onlyvisible --name WobbleWick | head -n 1) ||
        fail "no WobbleWick window for the $1"
    GEOMETRY=$(on "$1" xdotool getwindowgeometry "$WINDOW")
    echo "$GEOMETRY" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' >"$WORK/$1.origin"
}

click() {
    read -r OX OY <"$WORK/$1.origin"
    on "$1" xdotool mousemove $((OX + $2)) $((OY + $3))
    sleep 0.15
    on "$1" xdotool mousemove $((OX + $2 + 1)) $((OY + $3)) click 1
    sleep 0.3
    on "$1" xdotool mousemove $((OX + 4)) $((OY + 4))
    sleep 0.2
}

shot() {
    read -r OX OY <"$WORK/$1.origin"
    on "$1" import -window root "$WORK/screen-$1.png" 2>/dev/null || fail "no picture of the $1's screen"
    kill -0 "$(cat "$WORK/$1.pid")" 2>/dev/null || fail "the $1 ended early: $(cat "$WORK/$1.out")"
    convert "$WORK/screen-$1.png" -crop "800x600+$OX+$OY" +repage "$WORK/$2.png"
    if [ -n "${E2E_SHOTS:-}" ]; then
        mkdir -p "$E2E_SHOTS"
        cp "$WORK/$2.png" "$E2E_SHOTS/network-$2.png"
    fi
}

difference() {
    compare -metric AE -fuzz 12% "$WORK/$1.png" "$WORK/expected-$2.bmp" null: 2>&1 |
        awk '{ printf "%d\n", $1 * 100 / 480000 }' || true
}

# expect SIDE NAME EXPECTED [TRIES] [LIMIT]: waits until the side shows the expected screen (less
# than LIMIT%, 6 unless given, of the picture differs).
expect() {
    for _ in $(seq "${4:-40}"); do
        shot "$1" "$2"
        D=$(difference "$2" "$3")
        [ "$D" -lt "${5:-6}" ] && return 0
        sleep 0.25
    done
    fail "the $1 does not show $3 ($D% differs)"
}

# differs SIDE NAME EXPECTED: the side shows something else than the expected screen.
differs() {
    shot "$1" "$2"
    D=$(difference "$2" "$3")
    [ "$D" -gt 10 ] || fail "the $1 still shows $3 ($2: $D% differs)"
}

# type SIDE X Y TEXT: the text typed into the box at (x, y).
type_in() {
    click "$1" "$2" "$3"
    on "$1" xdotool type --delay 60 "$4"
    sleep 0.3
}

for side in server client; do
    start "$side"
    origin "$side"
    sleep 1
    on "$side" xdotool key Escape
    expect "$side" "$side-main" main
    click "$side" 437 227 # Jouer
    expect "$side" "$side-gametype" gametype
    click "$side" 437 337 # Mode Réseau
    differs "$side" "$side-network" gametype
done
echo "both games show the network menu"

type_in server 450 275 Alice
click server 712 525 # Ok: the server listens
click client 500 232 # client
type_in client 450 325 127.0.0.1
type_in client 450 275 Bob
click client 712 525 # Ok: the client connects
sleep 3
shot server server-worlds
shot client client-waiting
grep -q "PANIC MODE" "$WORK/server/Debug.log" && fail "the server logged a PANIC MODE line"
echo "connected; the server checked the levels and shows the network worlds"

click server 150 220 # the only world with network levels
sleep 0.5
shot server server-levels
click server 150 220 # its first network level
sleep 2
shot server server-play
shot client client-play
differs server server-play-check main
differs client client-play-check main
D=$(compare -metric AE -fuzz 12% "$WORK/server-play.png" "$WORK/client-play.png" null: 2>&1 |
    awk '{ printf "%d\n", $1 * 100 / 480000 }' || true)
[ "$D" -lt 30 ] || fail "the two games do not show the same level ($D% differs)"
echo "both play the duel level ($D% of the picture differs between the two)"

on server xdotool key Escape
sleep 0.5
click server 300 375 # Oui: the server leaves
# Back from play, the first button may have lost its highlight to the pointer.
expect server server-main-after main 40 10
sleep 1
shot client client-aborted
click client 500 375 # Non: back to the main menu
expect client client-main-after main 40 10
echo "the server quit; the client was told and went back to the main menu"

for side in server client; do
    click "$side" 437 497 # Quitter
done
for side in server client; do
    STATUS=0
    wait "$(cat "$WORK/$side.pid")" || STATUS=$?
    [ "$STATUS" -eq 0 ] || fail "the $side ended with status $STATUS: $(cat "$WORK/$side.out")"
    tail -n 1 "$WORK/$side/Debug.log" | grep -q "WobbleWick Closed." ||
        fail "the $side's Debug.log does not end with WobbleWick Closed."
done
echo "both end with Quitter; passed"
