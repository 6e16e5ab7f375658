#!/bin/sh
# The level editor's play-test: `Engine --level FILE.lev` plays that level alone under a
# virtual X server, shows it (the picture is not the menus' black intro), and Escape ends the
# program with status 0. A level outside data/lev/ is refused with a message and status 1.
# Exit status 77 when a tool it needs is missing.
#   engine_playtest.sh BIN
set -u
BIN=$1
SCREEN=800x600x24
MODE=window
. "$(dirname "$0")/engine_session.sh"
need_tools Xvfb xdotool import convert

make_game_folder
start_x
(cd "$WORK/game" && exec ./Engine --level "$WORK/game/data/lev/premiers_pas.lev" \
    >"$WORK/engine.out" 2>&1) &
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
expect_clean_end
echo "play-test shown and ended by Escape"

cp "$BIN/data/lev/premiers_pas.lev" "$WORK/elsewhere.lev"
(cd "$WORK/game" && exec ./Engine --level "$WORK/elsewhere.lev" >"$WORK/refused.out" 2>&1) &
ENGINE_PID=$!
# The message box, when the system shows one, is answered with Return.
BOX=$(timeout 10 xdotool search --sync --onlyvisible --name "Erreur fatale" | head -n 1) &&
    xdotool key --window "$BOX" Return
wait "$ENGINE_PID"
status=$?
ENGINE_PID=""
[ "$status" -eq 1 ] || fail "a level outside data/lev/ ended the program with status $status"
grep -q "must lie in" "$WORK/refused.out" || fail "no message for a level outside data/lev/"
echo "a level outside data/lev/ is refused"
