#!/bin/sh
# The level editor's play-test: `Engine --level FILE.lev` plays that level alone under a
# virtual X server, shows it (the picture is not the menus' black intro), and Escape ends the
# program with status 0. A level outside data/lev/, a level that places no player and an empty
# level name are refused with a message and status 1 or 2.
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
for _ in $(seq 300); do # up to 60 s: a loaded machine starts slowly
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

# Engine ARGS... run to its end, its output in $WORK/refused.out, its status in $status. Its
# error box, whenever it shows one, is answered with Return; a run that has not ended after
# 60 s fails the test.
run_refused() {
    (cd "$WORK/game" && exec ./Engine "$@" >"$WORK/refused.out" 2>&1) &
    ENGINE_PID=$!
    for _ in $(seq 300); do
        kill -0 "$ENGINE_PID" 2>/dev/null || break
        BOX=$(xdotool search --onlyvisible --name "Erreur fatale" 2>/dev/null | head -n 1)
        [ -n "$BOX" ] && xdotool key --window "$BOX" Return 2>/dev/null
        sleep 0.2
    done
    kill -0 "$ENGINE_PID" 2>/dev/null && fail "Engine $* did not end"
    wait "$ENGINE_PID"
    status=$?
    ENGINE_PID=""
}

cp "$BIN/data/lev/premiers_pas.lev" "$WORK/elsewhere.lev"
sed -n '1,19p' "$BIN/data/lev/premiers_pas.lev" >"$WORK/game/noplayer.lev" # the background alone
rm "$WORK/game/data"
mkdir "$WORK/game/data"
for kind in "$BIN"/data/*; do
    ln -s "$kind" "$WORK/game/data/"
done
rm "$WORK/game/data/lev"
mkdir "$WORK/game/data/lev"
mv "$WORK/game/noplayer.lev" "$WORK/game/data/lev/"
: >"$WORK/game/data/lev/empty.lev"
for level in "$WORK/elsewhere.lev:doit se trouver dans" \
    "$WORK/game/data/lev/noplayer.lev:ne place aucun joueur" \
    "$WORK/game/data/lev/empty.lev:ne place aucun joueur"; do
    run_refused --level "${level%%:*}"
    [ "$status" -eq 1 ] || fail "${level%%:*} ended the program with status $status"
    grep -q "${level#*:}" "$WORK/refused.out" || fail "no message for ${level%%:*}"
done
run_refused --level ""
[ "$status" -eq 2 ] || fail "an empty level name ended the program with status $status"
grep -q "nom de fichier de niveau" "$WORK/refused.out" || fail "no message for an empty level name"
echo "a level outside data/lev/, one without a player and an empty name are refused"
