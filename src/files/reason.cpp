// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Finnish texts for the C library's error numbers: its
// own texts are English and never reach a message.
#include "files/files.h"
#include "files/tekstit.h"

#include <cerrno>

namespace files
{

// Turns an error number into a short Finnish phrase, chosen by one switch and looked up through
// Tekstit::tr at each call. Numbers with the same meaning for the user share a phrase, and any
// number without a case is shown as it is. The number comes in as an argument and errno is not
// read here, so a caller has to save errno before other calls change it.
QString reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return files::Tekstit::tr("käyttöoikeus puuttuu");
    case EBUSY:
    case ETXTBSY: return files::Tekstit::tr("tiedosto on käytössä");
    case EROFS: return files::Tekstit::tr("levy on vain luettavissa");
    case ENOSPC:
    case EDQUOT: return files::Tekstit::tr("levy on täynnä");
    case EFBIG: return files::Tekstit::tr("tiedosto on liian suuri");
    case EISDIR: return files::Tekstit::tr("kohde on kansio");
    case ENOTDIR: return files::Tekstit::tr("polun osa ei ole kansio");
    case ENOTEMPTY: return files::Tekstit::tr("kansio ei ole tyhjä");
    case EEXIST: return files::Tekstit::tr("tiedosto on jo olemassa");
    case EXDEV: return files::Tekstit::tr("lähde ja kohde ovat eri levyillä");
    case ENOENT: return files::Tekstit::tr("tiedostoa tai kansiota ei löydy");
    case ENAMETOOLONG: return files::Tekstit::tr("nimi on liian pitkä");
    case ELOOP: return files::Tekstit::tr("nimi on linkki, eikä sitä seurata");
    case EIO: return files::Tekstit::tr("levyn luku tai kirjoitus epäonnistui");
    case EINVAL: return files::Tekstit::tr("virheellinen nimi");
    case ENOMEM: return files::Tekstit::tr("muisti ei riitä");
    case EMFILE:
    case ENFILE: return files::Tekstit::tr("liian monta tiedostoa auki");
    // On Linux EWOULDBLOCK has this same value, so it is covered here and a case of its own would
    // not compile.
    case EAGAIN: return files::Tekstit::tr("tiedosto on toisen ohjelman lukitsema");
    // This is no errno name but shares the switch, so its value must differ from every other case.
    case notRegularFile: return files::Tekstit::tr("kohde ei ole tavallinen tiedosto");
    default: return files::Tekstit::tr("järjestelmävirhe %1").arg(error);
    }
}

} // namespace files
