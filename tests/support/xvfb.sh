# What every end-to-end script under a virtual X server needs; sourced once WORK is a folder of
# the script's own and fail() is defined.

# Exit status 77 (CTest reports the test as skipped) when one of the tools is not installed.
need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# xvfb_start SIZE NAME [DISPLAY]: a virtual X server with a screen of SIZE (1024x768x24) on
# DISPLAY (":65") or, without it, on a free display; its log is $WORK/NAME.xvfb. Sets XVFB_PID and
# XVFB_DISPLAY (":N").
xvfb_start() {
    Xvfb ${3:-} -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$WORK/$2.display" \
        2>"$WORK/$2.xvfb" &
    XVFB_PID=$!
    for _ in $(seq 50); do
        [ -s "$WORK/$2.display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/$2.display" ] || fail "Xvfb did not start for the $2: $(cat "$WORK/$2.xvfb")"
    XVFB_DISPLAY=":$(cat "$WORK/$2.display")"
}
