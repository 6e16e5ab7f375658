#!/bin/sh
# Builds the Debian package from the build folder and checks that it holds exactly the files of
# the install step under /usr, and that it depends on the libraries the programs use.
# Usage: package_files.sh BUILD_DIR. Exits 77 (skipped) without dpkg-deb.
set -eu
build=$(cd "$1" && pwd)
command -v dpkg-deb >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || {
    cat "$work/cpack.log" >&2
    exit 1
}
deb=$(ls "$work"/package/*.deb)
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's/^\.//' | sort >"$work/package.txt"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
grep -v '/$' "$work/stage/usr/lib/wobblewick/installed-files.txt" | sort >"$work/install.txt"
(cd "$work/stage" && find . ! -type d | sed 's/^\.//' | sort) >"$work/staged.txt"

diff "$work/install.txt" "$work/package.txt" || {
    echo "FAIL: the package's files differ from the install step's (above)" >&2
    exit 1
}
diff "$work/install.txt" "$work/staged.txt" || {
    echo "FAIL: the list of installed files differs from what was installed (above)" >&2
    exit 1
}
grep -qx /usr/lib/wobblewick/Engine "$work/package.txt" || {
    echo "FAIL: no game in the package" >&2
    exit 1
}
dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0 || {
    echo "FAIL: the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)" >&2
    exit 1
}
echo "package: $(wc -l <"$work/package.txt") files, as installed"
