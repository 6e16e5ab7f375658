# Shared by the editors' end-to-end scripts, which source it first:
#     . "$(dirname "$0")/../support/e2e.sh"
# It gives WORK (a fresh folder, removed at exit with the programs started below), and:
#   e2e_need TOOL...         exit 77 (CTest: skipped) when a tool is missing
#   fail MESSAGE             print it, and the editor's output, and exit 1
#   e2e_start_x              a virtual X server on a free display; DISPLAY exported
#   e2e_start_editor PROG TITLE [ARGS...]
#                            starts BIN/PROG (BIN is the script's first argument) with ARGS,
#                            waits for its window whose name holds TITLE; EDITOR_PID, WINDOW
#   e2e_wait_editor_end      waits up to 5 s for the editor to end; fails unless it exits with 0

WORK=$(mktemp -d)
XVFB_PID=""
EDITOR_PID=""
e2e_cleanup() {
    [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap e2e_cleanup EXIT INT TERM

fail() {
    echo "FAILED: $*"
    [ -f "$WORK/editor.out" ] && cat "$WORK/editor.out"
    exit 1
}

e2e_need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

e2e_start_x() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 50); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
    # Qt and the X libraries keep memory until the process ends: no leak check of the program
    # here (the editors' own code runs under it in the unit tests).
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    export ASAN_OPTIONS
}

e2e_start_editor() {
    program=$1
    title=$2
    shift 2
    "$BIN/$program" "$@" >"$WORK/editor.out" 2>&1 &
    EDITOR_PID=$!
    WINDOW=$(timeout 30 xdotool search --sync --name "$title" | head -n 1) ||
        fail "no $program window"
    sleep 1.5
}

e2e_wait_editor_end() {
    for _ in $(seq 50); do
        kill -0 "$EDITOR_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$EDITOR_PID" 2>/dev/null && fail "the editor did not end"
    status=0
    wait "$EDITOR_PID" || status=$?
    EDITOR_PID=""
    [ "$status" -eq 0 ] || fail "the editor exited with status $status"
}
