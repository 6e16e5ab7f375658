#!/bin/sh
# End-to-end test of the character editor: castsmith under a virtual X server opens a demo enemy
# named on its command line and shows it filled in (a screenshot with more than a blank window),
# Ctrl+S writes the file back, and the game's reader gives the same JSON before and after.
#
# usage: castsmith_e2e.sh BIN_DIR     (the build's program folder, with data/ beside the programs)
# Exit status 77 when a tool it needs is missing. CASTSMITH_SHOT=FILE keeps the screenshot.
set -eu

BIN=$1
for tool in Xvfb xdotool import convert cmp; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

WORK=$(mktemp -d)
XVFB_PID=""
EDITOR_PID=""
cleanup() {
    if [ -n "$EDITOR_PID" ]; then
        kill "$EDITOR_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAILED: $*"
    [ -f "$WORK/editor.log" ] && cat "$WORK/editor.log"
    exit 1
}

# The enemy in a content folder of its own, so that the demo stays as it is.
mkdir -p "$WORK/data/enm"
for folder in bmp snd mnt; do
    ln -s "$BIN/data/$folder" "$WORK/data/$folder"
done
cp "$BIN/data/enm/pikou.enm" "$WORK/data/enm/"
cp "$BIN/data/enm/pikou.enm" "$WORK/original.enm"
"$BIN/wobble-inspect" --root "$WORK" character pikou.enm >"$WORK/before.json" ||
    fail "the game does not read the demo enemy"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY

QT_QPA_PLATFORM=xcb "$BIN/castsmith" "$WORK/data/enm/pikou.enm" >"$WORK/editor.log" 2>&1 &
EDITOR_PID=$!
WINDOW=$(xdotool search --sync --onlyvisible --name "Editeur de joueur" | head -n 1)
[ -n "$WINDOW" ] || fail "no editor window"
sleep 1

# Filled in: the enemy's start life is on the first page, and the window is more than blank.
import -window root "$WORK/shot.png"
[ -n "${CASTSMITH_SHOT:-}" ] && cp "$WORK/shot.png" "$CASTSMITH_SHOT"
COLOURS=$(convert "$WORK/shot.png" -format %k info:)
[ "$COLOURS" -gt 20 ] || fail "the screenshot shows $COLOURS colours only"

# The file is spoilt on disk; Ctrl+S must write the editor's content back over it.
echo "spoilt" >"$WORK/data/enm/pikou.enm"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
xdotool key --window "$WINDOW" ctrl+s
for _ in $(seq 50); do
    cmp -s "$WORK/data/enm/pikou.enm" "$WORK/original.enm" && break
    sleep 0.1
done
cmp "$WORK/data/enm/pikou.enm" "$WORK/original.enm" || fail "Ctrl+S did not write the enemy back"

"$BIN/wobble-inspect" --root "$WORK" character pikou.enm >"$WORK/after.json" ||
    fail "the game does not read the saved enemy"
# The file name is the same path both times, so the JSON is the same text.
cmp "$WORK/before.json" "$WORK/after.json" || fail "the game reads something else after saving"
echo "castsmith end-to-end: passed"
