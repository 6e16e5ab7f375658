# Shared steps of the editors' end-to-end scripts, sourced after "set -eu": a virtual X server,
# an editor program started there in a folder of its own with the demo content beside it, its
# window found by title, screenshots, and the clean-up on exit.
#
# The script sets BIN (the build's program folder) before sourcing, then calls
#   session_start EDITOR          copies the program to $WORK/app, links data/ folders there
#                                 (on a screen of SESSION_SCREEN, 1280x1024x24 unless set)
#   session_own_folder FOLDER     data/FOLDER becomes a copy the editor may write into
#   session_run TITLE ARGS...     starts the editor from $WORK/app, waits for its window
#   session_kill                  ends the editor at once
#   session_shot FILE             a screenshot of the editor's window
#   session_keys KEYS...          real key presses sent to the window
#   session_wait_exit             waits for the editor to end; fails unless its status is 0
#   session_read_content KIND FOLDER NAME   before the editor opens data/FOLDER/NAME: what the
#                                 game reads in it (wobble-inspect KIND) and its bytes
#   session_check_save KIND FOLDER NAME     Ctrl+S writes the file back byte for byte and the
#                                 game reads the same content in it
# A missing tool exits 77 (skipped).

. "$(dirname "$0")/../../support/xvfb.sh"
need_tools Xvfb xdotool import convert compare

WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""
WINDOW=""

session_cleanup() {
    [ -n "$APP_PID" ] && session_kill
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap session_cleanup EXIT INT TERM

fail() {
    echo "FAILED: $*"
    [ -f "$WORK/app.out" ] && cat "$WORK/app.out"
    exit 1
}

# The editor in $WORK/app; data/ holds links to the demo folders, except those the script
# copies to write into.
session_start() {
    mkdir -p "$WORK/app/data"
    cp "$BIN/$1" "$WORK/app/"
    EDITOR_PROGRAM=$1
    for folder in "$BIN"/data/*/; do
        ln -s "$folder" "$WORK/app/data/$(basename "$folder")"
    done
    xvfb_start "${SESSION_SCREEN:-1280x1024x24}" editor-x
    DISPLAY=$XVFB_DISPLAY
    export DISPLAY
}

# Replaces the link of data/FOLDER with a copy, so that the editor can write there.
session_own_folder() {
    rm "$WORK/app/data/$1"
    cp -r "$BIN/data/$1" "$WORK/app/data/$1"
}

session_run() {
    title=$1
    shift
    # The X and font libraries keep memory until the process ends; the editors' own code runs
    # under the leak check in the Qt tests.
    (cd "$WORK/app" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        exec "./$EDITOR_PROGRAM" "$@") >"$WORK/app.out" 2>&1 &
    APP_PID=$!
    WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) ||
        fail "no window titled $title"
    sleep 1
}

session_kill() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}

session_shot() {
    import -window "$WINDOW" "$1"
}

session_keys() {
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
    sleep 0.3
    xdotool key --delay 100 "$@"
    sleep 1
}

session_wait_exit() {
    for _ in $(seq 50); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "$EDITOR_PROGRAM did not end"
    status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "$EDITOR_PROGRAM ended with status $status"
}

session_read_content() {
    "$BIN/wobble-inspect" --root "$WORK/app" "$1" "$3" >"$WORK/before.json" ||
        fail "the game cannot read $2/$3"
    cp "$WORK/app/data/$2/$3" "$WORK/original"
}

session_check_save() {
    # Emptied behind the editor's back: only the save can bring the content back.
    : >"$WORK/app/data/$2/$3"
    session_keys ctrl+s
    cmp -s "$WORK/original" "$WORK/app/data/$2/$3" || fail "Ctrl+S did not write $3 back as it was"
    "$BIN/wobble-inspect" --root "$WORK/app" "$1" "$3" >"$WORK/after.json"
    cmp -s "$WORK/before.json" "$WORK/after.json" || fail "the game reads other content after the save"
}
