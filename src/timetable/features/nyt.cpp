// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/nyt.h"

#include <QString>

#include <algorithm>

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

namespace
{

// The row running at time of day t of a school day.
int kaynnissaKlo(const std::vector<QTime>& alut, const QTime& t)
{
    for (int i = 0; i < static_cast<int>(alut.size()); ++i) {
        if (!alut[i].isValid() || t < alut[i])
            continue;
        if (t < tunninLoppu(alut, i))
            return i;
    }
    return -1;
}

} // namespace

int kaynnissaOlevaTunti(const std::vector<QTime>& alut, const QDateTime& hetki)
{
    if (!koulupaiva(hetki.date()))
        return -1;
    return kaynnissaKlo(alut, hetki.time());
}

QDateTime seuraavaMuutos(const std::vector<QTime>& alut, const QDateTime& hetki)
{
    // Each local time made reads the system's time zone again: midnight is
    // made only where it is the answer.
    const auto keskiyo = [&] { return hetki.date().addDays(1).startOfDay(); };
    if (!koulupaiva(hetki.date()))
        return keskiyo();
    // The running row changes only where a lesson starts or ends; of those,
    // the first where another row runs (a start hidden behind an earlier
    // row's lesson changes nothing).
    std::vector<QTime> rajat;
    for (int i = 0; i < static_cast<int>(alut.size()); ++i) {
        if (!alut[i].isValid())
            continue;
        rajat.push_back(alut[i]);
        rajat.push_back(tunninLoppu(alut, i));
    }
    std::sort(rajat.begin(), rajat.end());
    const QTime t = hetki.time();
    const int nyt = kaynnissaKlo(alut, t);
    for (const QTime& raja : rajat) {
        if (raja <= t || kaynnissaKlo(alut, raja) == nyt)
            continue;
        const QDateTime muutos(hetki.date(), raja);
        // A time the clock skips or repeats at a change of daylight saving:
        // a look a minute on.
        if (!muutos.isValid() || muutos <= hetki)
            return hetki.addSecs(60);
        return muutos;
    }
    return keskiyo();
}
