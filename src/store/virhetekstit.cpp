// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Finnish texts for what SQLite reports (and, through the
// file operations' table, the C library). Their own texts are English and
// never reach a message.
#include "files/files.h"
#include "store/tekstit.h"
#include "storeerror.h"

#include <sqlite3.h>

#include <cerrno>

namespace store
{

// Turns a SQLite result code, and the system error number that came with it, into one Finnish
// sentence for the user. sqliteText() chooses the sentence by the primary code and looks at the
// system error only for failed opens and for I/O errors. systemErrorText() leaves the wording of
// an error number to the files module.
QString systemErrorText(int error)
{
    return files::reason(error);
}

QString sqliteText(int rc, int systemError)
{
    // The low byte of an extended result code is its primary code: SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xff is 10, SQLITE_IOERR. Extended codes therefore need no cases of their own.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return store::Tekstit::tr("Tietokanta on toisen ohjelman käytössä.");
    case SQLITE_CORRUPT: return store::Tekstit::tr("Tietokantatiedosto on vahingoittunut.");
    case SQLITE_NOTADB: return store::Tekstit::tr("Tiedosto ei ole tietokanta.");
    case SQLITE_CANTOPEN:
        // A system error of 0 means that no cause is known, and the sentence then goes without
        // one.
        return systemError
                   ? store::Tekstit::tr("Tietokantatiedostoa ei voi avata: %1.").arg(systemErrorText(systemError))
                   : store::Tekstit::tr("Tietokantatiedostoa ei voi avata.");
    case SQLITE_FULL: return store::Tekstit::tr("Levy on täynnä.");
    case SQLITE_READONLY:
        return store::Tekstit::tr("Tietokantaan ei voi kirjoittaa: tiedosto tai sen kansio on vain luettavissa.");
    case SQLITE_PERM:
    case SQLITE_AUTH: return store::Tekstit::tr("Käyttöoikeus puuttuu.");
    case SQLITE_IOERR:
        if (systemError == ENOSPC || systemError == EDQUOT)
            return store::Tekstit::tr("Levy on täynnä.");
        if (systemError == EACCES || systemError == EPERM)
            return store::Tekstit::tr("Käyttöoikeus puuttuu.");
        if (systemError == EROFS)
            return store::Tekstit::tr("Levy on vain luettavissa.");
        // Also the answer when the system error is 0.
        return store::Tekstit::tr("Levyn luku tai kirjoitus epäonnistui.");
    case SQLITE_NOMEM: return store::Tekstit::tr("Muisti ei riitä.");
    case SQLITE_TOOBIG: return store::Tekstit::tr("Tieto on liian suuri.");
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH: return store::Tekstit::tr("Tieto on väärää muotoa.");
    case SQLITE_NOLFS: return store::Tekstit::tr("Tiedosto on liian suuri tälle levylle.");
    case SQLITE_PROTOCOL: return store::Tekstit::tr("Tietokannan lukitus epäonnistui.");
    case SQLITE_SCHEMA: return store::Tekstit::tr("Tietokannan rakenne muuttui kesken.");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return store::Tekstit::tr("Tietokannan käyttö keskeytyi.");
    // Shows rc unmasked, so an extended code keeps its detail: 513 is shown as 513, not as 1.
    default: return store::Tekstit::tr("Tietokantavirhe (koodi %1).").arg(rc);
    }
}

} // namespace store
