// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Finnish texts for what SQLite reports (and, through the
// file operations' table, the C library). Their own texts are English and
// never reach a message.
#include "files/files.h"
#include "storeerror.h"

#include <sqlite3.h>

#include <cerrno>

namespace store
{

QString systemErrorText(int error)
{
    return files::reason(error);
}

QString sqliteText(int rc, int systemError)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("Tietokanta on toisen ohjelman käytössä.");
    case SQLITE_CORRUPT: return QStringLiteral("Tietokantatiedosto on vahingoittunut.");
    case SQLITE_NOTADB: return QStringLiteral("Tiedosto ei ole tietokanta.");
    case SQLITE_CANTOPEN:
        return systemError ? QStringLiteral("Tietokantatiedostoa ei voi avata: %1.").arg(systemErrorText(systemError))
                           : QStringLiteral("Tietokantatiedostoa ei voi avata.");
    case SQLITE_FULL: return QStringLiteral("Levy on täynnä.");
    case SQLITE_READONLY:
        return QStringLiteral("Tietokantaan ei voi kirjoittaa: tiedosto tai sen kansio on vain luettavissa.");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("Käyttöoikeus puuttuu.");
    case SQLITE_IOERR:
        if (systemError == ENOSPC || systemError == EDQUOT)
            return QStringLiteral("Levy on täynnä.");
        if (systemError == EACCES || systemError == EPERM)
            return QStringLiteral("Käyttöoikeus puuttuu.");
        if (systemError == EROFS)
            return QStringLiteral("Levy on vain luettavissa.");
        return QStringLiteral("Levyn luku tai kirjoitus epäonnistui.");
    case SQLITE_NOMEM: return QStringLiteral("Muisti ei riitä.");
    case SQLITE_TOOBIG: return QStringLiteral("Tieto on liian suuri.");
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH: return QStringLiteral("Tieto on väärää muotoa.");
    case SQLITE_NOLFS: return QStringLiteral("Tiedosto on liian suuri tälle levylle.");
    case SQLITE_PROTOCOL: return QStringLiteral("Tietokannan lukitus epäonnistui.");
    case SQLITE_SCHEMA: return QStringLiteral("Tietokannan rakenne muuttui kesken.");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return QStringLiteral("Tietokannan käyttö keskeytyi.");
    default: return QStringLiteral("Tietokantavirhe (koodi %1).").arg(rc);
    }
}

} // namespace store
