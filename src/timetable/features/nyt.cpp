// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/nyt.h"

#include <QString>

QTime tunninLoppu(const std::vector<QTime>& alut, int rivi)
{
    if (rivi < 0 || rivi >= static_cast<int>(alut.size()) || !alut[rivi].isValid())
        return QTime();
    const QTime alku = alut[rivi];
    for (std::size_t i = rivi + 1; i < alut.size(); ++i) {
        if (!alut[i].isValid())
            continue;
        if (alut[i] > alku)
            return alut[i];
        break;
    }
    // The last lesson; one that would run past midnight ends at 23.59.
    const int loppu = std::min(alku.msecsSinceStartOfDay() + viimeisenTunninPituus * 60000, 24 * 3600000 - 60000);
    return QTime::fromMSecsSinceStartOfDay(std::max(loppu, alku.msecsSinceStartOfDay()));
}

std::optional<int> koulupaiva(const QDate& paiva)
{
    if (!paiva.isValid() || paiva.dayOfWeek() > 5)
        return std::nullopt;
    return paiva.dayOfWeek() - 1;
}

int kaynnissaOlevaTunti(const std::vector<QTime>& alut, const QDateTime& hetki)
{
    if (!koulupaiva(hetki.date()))
        return -1;
    const QTime t = hetki.time();
    for (int i = 0; i < static_cast<int>(alut.size()); ++i) {
        if (!alut[i].isValid() || t < alut[i])
            continue;
        if (t < tunninLoppu(alut, i))
            return i;
    }
    return -1;
}
