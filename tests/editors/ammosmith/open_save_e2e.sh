#!/bin/sh
# End-to-end run of the munition editor under a virtual X server: ammosmith opens a demo
# munition named on its command line and shows it filled in (its window differs from an empty
# one), Ctrl+S writes it back, and the game's reader prints the same JSON for the file before
# and after. Ctrl+Q then asks the quit question; Enter answers "Oui" and the editor ends.
#
# usage: open_save_e2e.sh BIN_DIR     (the build's program folder, with data/ beside the programs)
# Exit status 77 when a tool it needs is missing (CTest reports the test as skipped). With
# WOBBLE_E2E_SHOTS set to a folder, the screenshot of the opened munition is kept there.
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
EDITOR_PID=""
cleanup() {
    [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAILED: $*"
    [ -f "$WORK/editor.out" ] && cat "$WORK/editor.out"
    exit 1
}

# The munition in a content folder of its own, its pictures and sounds those of the build.
MUNITION=$(ls "$BIN/data/mnt" | grep -i '\.mnt$' | LC_ALL=C sort | head -n 1)
[ -n "$MUNITION" ] || fail "no munition in $BIN/data/mnt"
mkdir -p "$WORK/root/data/mnt"
ln -s "$BIN/data/bmp" "$WORK/root/data/bmp"
ln -s "$BIN/data/snd" "$WORK/root/data/snd"
FILE="$WORK/root/data/mnt/$MUNITION"
cp "$BIN/data/mnt/$MUNITION" "$FILE"
cp "$FILE" "$WORK/original.mnt"
touch -d '2001-01-01' "$FILE"
"$BIN/wobble-inspect" --root "$WORK/root" munition "$MUNITION" >"$WORK/before.json" ||
    fail "the game cannot read $MUNITION"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY
# Qt and the X libraries keep memory until the process ends: no leak check of the program here
# (the editor's own code runs under it in the unit tests).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

# Starts the editor with its arguments, waits for its window and takes a picture of it.
start() {
    "$BIN/ammosmith" "$@" >"$WORK/editor.out" 2>&1 &
    EDITOR_PID=$!
    WINDOW=$(timeout 30 xdotool search --sync --name "Editeur de munitions" | head -n 1) ||
        fail "no ammosmith window"
    sleep 1.5
}
shot() {
    import -window "$WINDOW" "$WORK/$1"
}

start
shot empty.png
kill "$EDITOR_PID"
wait "$EDITOR_PID" 2>/dev/null || true
EDITOR_PID=""

start "$FILE"
shot opened.png
if [ -n "${WOBBLE_E2E_SHOTS:-}" ]; then
    cp "$WORK/opened.png" "$WOBBLE_E2E_SHOTS/ammosmith_opened.png"
fi
CHANGED=$(compare -metric AE "$WORK/empty.png" "$WORK/opened.png" null: 2>&1 |
    awk '{ printf "%d\n", $1 }' || true)
echo "the opened munition changes $CHANGED pixels of the empty window"
[ "$CHANGED" -gt 200 ] || fail "the window does not show the munition"

xdotool windowfocus --sync "$WINDOW"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do
    [ "$FILE" -nt "$WORK/original.mnt" ] && break
    sleep 0.1
done
[ "$FILE" -nt "$WORK/original.mnt" ] || fail "Ctrl+S did not write $MUNITION"
cmp -s "$FILE" "$WORK/original.mnt" || fail "the saved munition differs from the demo file"
"$BIN/wobble-inspect" --root "$WORK/root" munition "$MUNITION" >"$WORK/after.json" ||
    fail "the game cannot read the saved $MUNITION"
cmp -s "$WORK/before.json" "$WORK/after.json" || fail "the game reads other content after saving"

# Quitting: the question, "Oui" by default (saves again, to the same file), and the end.
xdotool key --clearmodifiers ctrl+q
sleep 1
xdotool key --clearmodifiers Return
for _ in $(seq 50); do
    kill -0 "$EDITOR_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$EDITOR_PID" 2>/dev/null; then
    fail "the editor did not end after Ctrl+Q and Oui"
fi
STATUS=0
wait "$EDITOR_PID" || STATUS=$?
EDITOR_PID=""
[ "$STATUS" -eq 0 ] || fail "the editor exited with status $STATUS"
cmp -s "$FILE" "$WORK/original.mnt" || fail "the munition saved on quitting differs"
echo "passed"
