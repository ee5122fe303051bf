#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix, as scripts/start does into
# build/run/, and starts the installed program twice with --check against a
# fresh home: the data is made in the per-user data folder from the
# template, and neither the prefix nor the build tree gets any of it.
#   test_installed.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Whatever the build wrote before this test began (the program folder's own
# empty vuoro.mdb is made after the program is linked) is no data of the
# installed program: only files newer than this mark count.
touch "$work/alku"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
portable="$build/Viikkari/vuoro.mdb"
before=$(sha256sum "$portable" 2>/dev/null || true)

export HOME="$work/koti" XDG_DATA_HOME="$work/koti/.local/share" XDG_RUNTIME_DIR="$work/ajo"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
data="$XDG_DATA_HOME/Viikkari"

"$work/prefix/bin/viikkari" --version | grep -qx 'viikkari [0-9.]*' || fail "--version"
for l in sv en; do
    [ -s "$work/prefix/share/viikkari/translations/viikkari_$l.qm" ] || fail "no viikkari_$l.qm installed"
done

# First start: the template is copied and rotated; the check ends where the
# welcome dialog would open.
"$work/prefix/bin/viikkari" --check || fail "first --check"
[ -f "$data/vuoro.mdb" ] || fail "no vuoro.mdb in $data"
[ -f "$data/vuoro.bak" ] || fail "no vuoro.bak in $data"
[ "$(stat -c %a "$data")" = 700 ] || fail "data folder is not the user's own: $(stat -c %a "$data")"
[ "$(stat -c %a "$data/vuoro.mdb")" = 600 ] || fail "vuoro.mdb mode $(stat -c %a "$data/vuoro.mdb")"

# A pupil, then a start that goes the whole way.
sqlite3 "$data/vuoro.mdb" "INSERT INTO käyttäjä(nimi, taustaid) VALUES ('TESTI', 1);
                           INSERT INTO Asetus(viimkäyttäjä) VALUES ((SELECT max(kid) FROM käyttäjä));"
out=$("$work/prefix/bin/viikkari" --check) || fail "second --check"
[ "$out" = "viikkari: tiedot kansiossa $data" ] || fail "second --check said: $out"
[ "$(sqlite3 "$data/vuoro.mdb" "SELECT count(*) FROM tunnit")" = 14 ] || fail "the A week was not made"
[ "$(stat -c %a "$data/vuoro.mdb")" = 600 ] || fail "compacted vuoro.mdb mode $(stat -c %a "$data/vuoro.mdb")"

# Nothing of the data in the prefix or the build tree.
# (The build's program folder and build/run/, where scripts/start installs;
# other tests run beside this one in temporary folders of their own.)
found=$(find "$work/prefix" "$build/Viikkari" $([ -d "$build/run" ] && echo "$build/run") \
    -name 'vuoro*' -newer "$work/alku" -print)
[ -z "$found" ] || fail "data outside the data folder: $found"
[ "$(sha256sum "$portable" 2>/dev/null || true)" = "$before" ] || fail "the build's own vuoro.mdb changed"
echo "installed program keeps its data in $data"
