// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Finnish texts for the C library's error numbers: its
// own texts are English and never reach a message.
#include "files/files.h"

#include <cerrno>

namespace files
{

QString reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("käyttöoikeus puuttuu");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("tiedosto on käytössä");
    case EROFS: return QStringLiteral("levy on vain luettavissa");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("levy on täynnä");
    case EFBIG: return QStringLiteral("tiedosto on liian suuri");
    case EISDIR: return QStringLiteral("kohde on kansio");
    case ENOTDIR: return QStringLiteral("polun osa ei ole kansio");
    case ENOTEMPTY: return QStringLiteral("kansio ei ole tyhjä");
    case EEXIST: return QStringLiteral("tiedosto on jo olemassa");
    case EXDEV: return QStringLiteral("lähde ja kohde ovat eri levyillä");
    case ENOENT: return QStringLiteral("tiedostoa tai kansiota ei löydy");
    case ENAMETOOLONG: return QStringLiteral("nimi on liian pitkä");
    case ELOOP: return QStringLiteral("nimi on linkki, eikä sitä seurata");
    case EIO: return QStringLiteral("levyn luku tai kirjoitus epäonnistui");
    case EINVAL: return QStringLiteral("virheellinen nimi");
    case ENOMEM: return QStringLiteral("muisti ei riitä");
    case EMFILE:
    case ENFILE: return QStringLiteral("liian monta tiedostoa auki");
    case EAGAIN: return QStringLiteral("tiedosto on toisen ohjelman lukitsema");
    case notRegularFile: return QStringLiteral("kohde ei ole tavallinen tiedosto");
    default: return QStringLiteral("järjestelmävirhe %1").arg(error);
    }
}

} // namespace files
