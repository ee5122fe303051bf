// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/viikonpaivat.h"
#include "timetable/tekstit.h"

namespace
{

// In the program's language, as its own words: Qt's day names are the
// locale's, which for Finnish is right but a Swedish pupil's locale may be
// any sv_*.
const char* const nimet[] = {
    QT_TRANSLATE_NOOP("Lukujarjestys", "maanantai"),   QT_TRANSLATE_NOOP("Lukujarjestys", "tiistai"),
    QT_TRANSLATE_NOOP("Lukujarjestys", "keskiviikko"), QT_TRANSLATE_NOOP("Lukujarjestys", "torstai"),
    QT_TRANSLATE_NOOP("Lukujarjestys", "perjantai"),   QT_TRANSLATE_NOOP("Lukujarjestys", "lauantai"),
    QT_TRANSLATE_NOOP("Lukujarjestys", "sunnuntai")};

} // namespace

QString viikonpaivanNimi(int paiva)
{
    if (paiva < 1 || paiva > 7)
        return QString();
    return timetable::Tekstit::tr(nimet[paiva - 1]);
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
