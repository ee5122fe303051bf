// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/viikonpaivat.h"

namespace
{

const char* const nimet[] = {"maanantai", "tiistai", "keskiviikko", "torstai", "perjantai", "lauantai", "sunnuntai"};

} // namespace

QString viikonpaivanNimi(int paiva)
{
    if (paiva < 1 || paiva > 7)
        return QString();
    return QString::fromUtf8(nimet[paiva - 1]);
}

QStringList koulupaivienNimet()
{
    QStringList paivat;
    for (int p = 1; p <= 5; ++p) {
        const QString nimi = viikonpaivanNimi(p);
        paivat << nimi.left(1).toUpper() + nimi.mid(1);
    }
    return paivat;
}
