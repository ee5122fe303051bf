// SPDX-License-Identifier: GPL-3.0-or-later
// The iCalendar file of a timetable: the events are chosen here, the text is
// written by the calendar module (libical), loaded with the first export.
#include "timetable/features/kalenteri.h"
#include "timetable/tekstit.h"

#include "modules/calendar.h"
#include "store/storeerror.h"
#include "timetable/features/nyt.h"
#include "timetable/features/sivu.h"
#include "timetable/features/viikot.h"
#include "toolkit/modules.h"
#include "toolkit/toolkiterror.h"

#include <QTimeZone>

namespace
{

// Turns a user's A and B weeks into repeating events and has the calendar module write them as
// iCalendar bytes. kalenteritiedosto() splits the dates into runs with jaksot(), then goes through
// run, week letter, row and day, adding an event for a cell that has text, valid times and a
// matching day in the run. The module's table is kept after the first load, and a failed write
// leaves as a store::Error. The other functions give the end of the term, the proposed file name
// and the number of events.
const char* const aikavyohyke = "Europe/Helsinki";

// The calendar module, loaded with the first export.
const modules::CalendarWriter& kalenterimoduuli()
{
    static const modules::CalendarWriter* moduuli = nullptr;
    if (!moduuli) {
        using Entry = const modules::CalendarWriter* (*)();
        const modules::CalendarWriter* taulu =
            reinterpret_cast<Entry>(toolkit::moduleSymbol("kalenteri", VIIKKARI_CALENDAR_ENTRY))();
        // The version is compared before anything is called through the table, because a table of
        // another version may be laid out differently.
        if (!taulu || taulu->version != modules::CalendarWriter::currentVersion)
            toolkit::fail(toolkit::errModule, timetable::Tekstit::tr("kalenteriosa on eri versiota kuin ohjelma"));
        moduuli = taulu;
    }
    return *moduuli;
}

// The runs of alternating weeks between two dates: a new run begins on the
// Monday of a week 1 that follows a week 53.
std::vector<std::pair<QDate, QDate>> jaksot(const QDate& alku, const QDate& loppu)
{
    std::vector<std::pair<QDate, QDate>> tulos;
    QDate jaksonAlku = alku;
    // dayOfWeek() is 1 for Monday, so a Wednesday start goes back 1 - 3 = -2 days. Only the week
    // steps begin on that Monday; the first run still begins on alku itself.
    QDate maanantai = alku.addDays(1 - alku.dayOfWeek());
    int edellinen = maanantai.weekNumber();
    for (QDate m = maanantai.addDays(7); m <= loppu; m = m.addDays(7)) {
        const int viikko = m.weekNumber();
        // Neighbouring weeks normally differ in parity, also from 52 to 1. From 53 to 1 both are
        // odd, so the run closes on the Sunday before m and the next one begins on m.
        if (viikko % 2 == edellinen % 2) {
            tulos.emplace_back(jaksonAlku, m.addDays(-1));
            jaksonAlku = m;
        }
        edellinen = viikko;
    }
    tulos.emplace_back(jaksonAlku, loppu);
    return tulos;
}

// A cell's text as an event's title: line breaks and other control
// characters, which a calendar's text may not hold, become spaces.
QString kalenterinTeksti(const QString& solu)
{
    QString t = solu;
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    // Also trims the ends, so a cell of nothing but blanks becomes empty and gets no event.
    return t.simplified();
}

} // namespace

QDate lukukaudenLoppu(const QDate& paiva)
{
    const QDate kevat(paiva.year(), 5, 31);
    // The last day still belongs to its own term: 31 May gives itself, 1 June gives 21 December,
    // and 22 December gives 31 May of the next year.
    if (paiva <= kevat)
        return kevat;
    const QDate syksy(paiva.year(), 12, 21);
    if (paiva <= syksy)
        return syksy;
    return QDate(paiva.year() + 1, 5, 31);
}

QByteArray kalenteritiedosto(const Kalenterilukkari& lukkari, const QDate& alku, const QDate& loppu, int aPariteetti,
                             const QDateTime& leima)
{
    const QTimeZone helsinki(aikavyohyke);
    modules::Calendar kalenteri;
    kalenteri.name = kalenterinTeksti(timetable::Tekstit::tr("Lukujärjestys: ") + lukkari.nimi);
    kalenteri.timeZone = aikavyohyke;
    kalenteri.stamp = leima;
    for (const auto& [jaksonAlku, jaksonLoppu] : jaksot(alku, loppu)) {
        // The last second of the run's last day in Helsinki time, so that the lessons of that day
        // are still within the repetition.
        const QDateTime asti(jaksonLoppu, QTime(23, 59, 59), helsinki);
        for (int w = 0; w < 2; ++w) {
            const Kalenteriviikko& viikko = lukkari.viikot[w];
            for (std::size_t r = 0; r < viikko.alut.size() && r < viikko.tekstit.size(); ++r) {
                const QTime alkaa = viikko.alut[r];
                const QTime loppuu = tunninLoppu(viikko.alut, static_cast<int>(r));
                // A row without a start time gets no events, whatever its day texts say.
                if (!alkaa.isValid() || !loppuu.isValid())
                    continue;
                for (std::size_t p = 0; p < viikko.tekstit[r].size() && p < 5; ++p) {
                    const QString teksti = kalenterinTeksti(viikko.tekstit[r][p]);
                    if (teksti.isEmpty())
                        continue;
                    // The first day of the run that is this weekday in a week of this letter.
                    QDate ensimmainen;
                    // Fourteen days hold each weekday once in either letter. In a run that begins
                    // on the Wednesday of an A week, the A week's Monday is found 12 days later.
                    for (QDate d = jaksonAlku; d <= jaksonLoppu && d < jaksonAlku.addDays(14); d = d.addDays(1)) {
                        if (d.dayOfWeek() == static_cast<int>(p) + 1 && kalenterinViikko(d, aPariteetti) == w + 1) {
                            ensimmainen = d;
                            break;
                        }
                    }
                    // A run shorter than two weeks may end before such a day comes.
                    if (!ensimmainen.isValid())
                        continue;
                    // Where there is no stored lesson number, the row's position counted from 1 is
                    // used.
                    const int tunti = r < viikko.tunnit.size() ? viikko.tunnit[r] : static_cast<int>(r) + 1;
                    modules::CalendarEvent tapahtuma;
                    // The same cell in a run with the same first day gets the same UID at each
                    // export, so a calendar can recognise the event. The run's first day is part
                    // of it because the same cell has an event in each run: user 3, A week, lesson
                    // 2, Tuesday, from 1 September 2025 gives 3-A-2-2-20250901.
                    tapahtuma.uid = QStringLiteral("viikkari-%1-%2-%3-%4-%5@viikkari")
                                        .arg(lukkari.kid)
                                        .arg(w == 0 ? QLatin1Char('A') : QLatin1Char('B'))
                                        .arg(tunti)
                                        .arg(p + 1)
                                        .arg(jaksonAlku.toString(QStringLiteral("yyyyMMdd")))
                                        .toUtf8();
                    tapahtuma.firstDay = ensimmainen;
                    tapahtuma.start = alkaa;
                    tapahtuma.end = loppuu;
                    tapahtuma.until = asti;
                    tapahtuma.summary = teksti;
                    tapahtuma.description =
                        w == 0 ? timetable::Tekstit::tr("A-viikko") : timetable::Tekstit::tr("B-viikko");
                    kalenteri.events.push_back(std::move(tapahtuma));
                }
            }
        }
    }
    QByteArray tulos;
    QString virhe;
    // The module reports failure by its return value and a text; as a store::Error it reaches the
    // handler in Kalenterivienti::vie().
    if (!kalenterimoduuli().write(kalenteri, tulos, virhe))
        throw store::Error(store::errEngine, virhe);
    return tulos;
}

QString kalenteriTiedostonNimi(const QString& nimi)
{
    const QString osa = nimiTiedostonimeen(nimi);
    return osa.isEmpty() ? timetable::Tekstit::tr("Lukujärjestys.ics")
                         : timetable::Tekstit::tr("Lukujärjestys-%1.ics").arg(osa);
}

int kalenterinTapahtumat(const QByteArray& tiedosto)
{
    return static_cast<int>(tiedosto.count("BEGIN:VEVENT"));
}
