#!/bin/sh
# Installs the build into temporary prefixes, checks that the programs find their content
# through the links and that the desktop entries are valid, then runs the installed Uninstall
# and checks that every installed file is gone and nothing else was touched.
# Usage: install_roundtrip.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A prefix with a blank and an '=' that holds files of its own, and one that the install has to make.
tree=$work/tree
mkdir -p "$tree/pre fix=1/bin" "$tree/pre fix=1/share/applications"
echo other >"$tree/pre fix=1/bin/other"
echo other >"$tree/pre fix=1/share/applications/other.desktop"
for prefix in "$tree/pre fix=1" "$tree/made/by/install"; do
    (cd "$tree" && find . | sort) >"$work/before"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    # Installing again finds the folders made by the first install in its list.
    [ "$prefix" = "$tree/pre fix=1" ] && cmake --install "$build" --prefix "$prefix" >/dev/null
    programs=$prefix/lib/wobblewick

    [ "$(readlink -f "$prefix/bin/wobblewick")" = "$(readlink -f "$programs/Engine")" ] ||
        fail "bin/wobblewick does not lead to the game"
    [ -f "$programs/data/lev/premiers_pas.lev" ] || fail "no content beside the game"
    "$prefix/bin/wobble-inspect" level premiers_pas.lev >/dev/null ||
        fail "wobble-inspect does not find its content through its link"
    for entry in "$prefix"/share/applications/*.desktop; do
        [ "$entry" = "$prefix/share/applications/other.desktop" ] && continue
        if command -v desktop-file-validate >/dev/null; then
            desktop-file-validate "$entry" || fail "invalid $entry"
        fi
        exec_line=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$entry")
        [ -x "$exec_line" ] || fail "$entry starts $exec_line, which is not a program"
        icon=$(sed -n 's/^Icon=//p' "$entry")
        [ -f "$icon" ] || fail "$entry shows $icon, which is missing"
    done
    [ -f "$prefix/share/applications/wobblewick.desktop" ] || fail "no desktop entry for the game"

    (unset DISPLAY WAYLAND_DISPLAY && "$programs/Uninstall") || fail "Uninstall failed"
    # The launcher does not wait for the remover: give it time to finish.
    i=0
    while (cd "$tree" && find . | sort) >"$work/after" && ! cmp -s "$work/before" "$work/after" &&
        [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    diff "$work/before" "$work/after" || fail "uninstalling $prefix left the tree changed (above)"
done
[ "$(cat "$tree/pre fix=1/bin/other")" = other ] || fail "a file that was there before changed"
echo "install and uninstall: ok"
