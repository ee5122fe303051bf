#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two logins share one program folder, as pupils with logins of their own do
# on a school computer: they start the program in turn, five times each, and
# each saves a lesson after its start. No start may fail, and every lesson
# saved must still be there at the end. Needs root, to be two users.
#   test_shared_folder.sh BUILD_DIR VIIKKARI
set -euo pipefail
build=$1
program=$2
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: two Unix users are needed, and only root can be them (run the tests as root)"
    exit 77
fi
if ! command -v setpriv >/dev/null; then
    echo "skipped: setpriv (util-linux) is not installed"
    exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

group=61500
users=(61501 61502)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# The shared program folder: the group may write it, and new files in it
# take its group.
folder="$work/Viikkari"
mkdir "$folder"
cp "$program" "$folder/viikkari"
cp -r "$build/Viikkari/kuvat" "$build/Viikkari/viikkari.hlp" "$folder/"
cp "$build/Viikkari/malli.mdb" "$folder/vuoro.mdb"
sqlite3 "$folder/vuoro.mdb" "INSERT INTO käyttäjä(nimi, taustaid) VALUES ('YHTEINEN', 1);
                             INSERT INTO Asetus(viimkäyttäjä) VALUES (1);"
chgrp -R "$group" "$folder"
chmod 2770 "$folder"
chmod -R g+rwX "$folder"
chmod 0660 "$folder/vuoro.mdb"

as_user() {
    local u=$1
    shift
    mkdir -p "$work/koti-$u/ajo"
    chown -R "$u:$u" "$work/koti-$u"
    chmod 700 "$work/koti-$u/ajo"
    setpriv --reuid="$u" --regid="$u" --groups="$group" --inh-caps=-all \
        env HOME="$work/koti-$u" XDG_RUNTIME_DIR="$work/koti-$u/ajo" QT_QPA_PLATFORM=offscreen "$@"
}

tunti=0
for round in 1 2 3 4 5; do
    for u in "${users[@]}"; do
        tunti=$((tunti + 1))
        log="$work/start-$round-$u.txt"
        as_user "$u" "$folder/viikkari" --check >"$log" 2>&1 || { cat "$log" >&2; fail "start $round of user $u"; }
        grep -q "tiedot kansiossa $folder" "$log" || { cat "$log" >&2; fail "start $round of user $u did not finish"; }
        as_user "$u" sqlite3 "$folder/vuoro.mdb" \
            "UPDATE tunnit SET Maanantai = 'kierros $round käyttäjä $u' WHERE kid = 1 AND viikko = 1 AND tunti = $tunti;" \
            >"$log" 2>&1 || { cat "$log" >&2; fail "user $u could not save after start $round"; }
    done
done

# One more start, then everything saved must be there.
as_user "${users[0]}" "$folder/viikkari" --check >/dev/null 2>&1 || fail "the last start"
[ "$(sqlite3 "$folder/vuoro.mdb" "PRAGMA integrity_check")" = ok ] || fail "vuoro.mdb is damaged"
saved=$(sqlite3 "$folder/vuoro.mdb" "SELECT count(*) FROM tunnit WHERE kid = 1 AND viikko = 1 AND Maanantai LIKE 'kierros %'")
[ "$saved" = 10 ] || fail "$saved of 10 saved lessons left"
ls -ln "$folder" | grep vuoro
echo "two users, five starts each on one folder: nothing failed, nothing lost"
