// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dated backups: the folder varmuuskopiot beside the database, one file
// a day named by the date of the data it holds (vuoro-2026-12-24.bak; the
// newest of a day wins), the files of the 14 newest days kept. The start-up
// moves the previous backup in here instead of deleting it, and the restore
// command brings one back.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace varmuuskopiot {

// How many days' files are kept.
constexpr int paivia = 14;

// The folder beside the database file at kantaPath.
QString kansio(const QString& kantaPath);

// "vuoro-2026-12-24.bak", or with a tag "vuoro-2026-12-24-loki.bak".
QString nimi(const QDate& paiva, const QString& lisa = QString());

// The date of the data in a file: the day it was last written (local time).
QDate paivaOf(const QString& path);

// Moves the backup file bak into the folder under its date, over a file of
// the same day, by a rename (53 when bak does not exist); then removes the
// files of the days beyond the 14 newest.
void siirra(const QString& bak);

// Copies the database file as it stands, before a journal or log beside it
// is taken in, into the folder under its date with the tag "loki". A
// copy is kept, not moved: the database stays where it is.
void talletaEnnenLokia(const QString& mdb);

// Copies the database (at rest) into the folder under its date.
void talletaKopio(const QString& mdb);

// Removes the backup files of the days beyond the newest `paivia` up to
// today; names of later days and other files in the folder are left alone.
// Never fails outward.
void karsi(const QString& kansio);

struct Varmuuskopio {
    QString polku;
    QDate paiva;
    bool ennenLokia = false;  // the state before a log was taken in
    QStringList kayttajat;    // the users' names, or empty when it cannot be read
    bool luettava = false;
};

// The backups of the folder, newest first, with their users.
QList<Varmuuskopio> luettelo(const QString& kantaPath);

} // namespace varmuuskopiot
