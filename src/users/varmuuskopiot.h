// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dated backups: the folder varmuuskopiot beside the database, a file of
// its own for every state put away, named by the date and time of its data
// (vuoro-2026-12-24-093005.bak). No backup ever replaces another: a name
// that is taken gets a number (vuoro-2026-12-24-093005-2.bak). The start-up
// moves the previous vuoro.bak in here instead of deleting it, a restore
// keeps the data it replaces here, and the restore command brings any of
// them back; vuoro.bak itself is offered beside them.
//
// Kept: every backup of the last three days, and beyond that the first of
// each day up to thirty days back.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace varmuuskopiot
{

// Every backup of this many days, today included, is kept.
constexpr int kaikkiPaivilta = 3;
// The first backup of each day is kept for this many days, today included.
constexpr int paivia = 30;

// The tags of a backup's name: the file before a journal or log beside it
// was taken in, and the data that a restore replaced.
inline constexpr const char* ennenLokia = "loki";
inline constexpr const char* ennenPalautusta = "palautus";

// The folder beside the database file at kantaPath.
QString kansio(const QString& kantaPath);

// "vuoro-2026-12-24-093005.bak", with a tag "vuoro-2026-12-24-093005-loki.bak".
QString nimi(const QDateTime& aika, const QString& lisa = QString());

// What a backup's file name tells: the date and time of its data, the tag.
// Names of earlier versions ("vuoro-2026-12-24.bak", one a day) are read
// too, without a time. A name of the form whose date or time is no real one
// ("vuoro-9999-99-99.bak") is known, with no time.
struct Nimi {
    QDateTime aika;          // invalid when the name holds no real date and time
    bool kellonaika = false; // the name tells the time of day too
    QString lisa;            // "loki", "palautus" or empty
};
std::optional<Nimi> tunnista(const QString& tiedostonimi);

// The time of the data in a file: the time it was last written, local time.
// A time still to come, or one before 2000 (a clock that was never set),
// says nothing of the data: the time now is used instead.
QDateTime aikaOf(const QString& path);

// Moves the backup file bak into the folder by a rename, under the time of
// its data and a name no other backup has (53 when bak does not exist;
// anything that is no regular file fails as its deletion would); then
// prunes the folder, sparing the file just put away. Returns its path.
QString siirra(const QString& bak);

// Copies the database file as it stands into the folder, tagged lisa, under
// a name no other backup has: the database stays where it is. The file
// must be at rest (or, with the tag "loki", be kept as it stands before a
// journal or log beside it is taken in). Then prunes, sparing the copy.
// Returns the copy's path.
QString talletaKopio(const QString& mdb, const QString& lisa);

// Removes the backups that the keeping rule no longer keeps, counted from
// today; the file saasta (a path) is spared. Names of days still to come
// (saved while the clock ran ahead), names that hold no real date, other
// files, folders and links are left alone. Never fails outward.
void karsi(const QString& kansio, const QString& saasta = QString());

// Makes the folder when it is missing. False, with the reason in Finnish,
// when it cannot be used: a file, a link or anything else but a folder
// holds its name, or it cannot be made.
bool kansioKelpaa(const QString& kantaPath, QString* syy = nullptr);

struct Varmuuskopio {
    QString polku;
    QString tiedosto;        // the file's name
    Nimi nimi;               // for vuoro.bak: the time of its data, no tag
    bool kaynnistys = false; // vuoro.bak, the state at the start
};

// The backups that may be restored: vuoro.bak first when it is a regular
// file, then the dated backups newest first, then the names that hold no
// real date. Only regular files: folders and links among them are passed
// over. Reads no database.
QList<Varmuuskopio> luettelo(const QString& kantaPath);

// The users of a backup, in the order the store keeps them: names are read
// as long as mahtuu (when given) takes them, then all of them are counted.
struct Kayttajat {
    QStringList nimet;
    int maara = 0;
    bool luettava = false; // false: the file is no readable database of the program
};
Kayttajat kayttajat(const QString& polku, const std::function<bool(const QString&)>& mahtuu = {});

// Every user of a backup, id and name, in the store's order; fails when the
// file is no readable database of the program.
std::vector<std::pair<std::int32_t, QString>> kayttajaLista(const QString& polku);

} // namespace varmuuskopiot
