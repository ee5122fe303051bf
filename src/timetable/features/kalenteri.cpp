// SPDX-License-Identifier: GPL-3.0-or-later
// The iCalendar file of a timetable, through libical.
#include "timetable/features/kalenteri.h"

#include "store/storeerror.h"
#include "timetable/features/nyt.h"
#include "timetable/features/sivu.h"
#include "timetable/features/viikot.h"

#include <libical/ical.h>

#include <QTimeZone>

#include <memory>

namespace
{

const char* const aikavyohyke = "Europe/Helsinki";

struct CalendarDeleter {
    void operator()(icalcomponent* c) const noexcept { icalcomponent_free(c); }
};
using Komponentti = std::unique_ptr<icalcomponent, CalendarDeleter>;

icaltimetype paikallinen(const QDate& d, const QTime& t, icaltimezone* tz)
{
    icaltimetype it = icaltime_null_time();
    it.year = d.year();
    it.month = d.month();
    it.day = d.day();
    it.hour = t.hour();
    it.minute = t.minute();
    it.second = t.second();
    it.is_date = 0;
    return icaltime_set_timezone(&it, tz);
}

icaltimetype utc(const QDateTime& hetki)
{
    const QDateTime u = hetki.toUTC();
    icaltimetype it = icaltime_null_time();
    it.year = u.date().year();
    it.month = u.date().month();
    it.day = u.date().day();
    it.hour = u.time().hour();
    it.minute = u.time().minute();
    it.second = u.time().second();
    it.is_date = 0;
    return icaltime_set_timezone(&it, icaltimezone_get_utc_timezone());
}

icalproperty* vyohykkeella(icalproperty* p)
{
    icalproperty_add_parameter(p, icalparameter_new_tzid(aikavyohyke));
    return p;
}

// The runs of alternating weeks between two dates: a new run begins on the
// Monday of a week 1 that follows a week 53.
std::vector<std::pair<QDate, QDate>> jaksot(const QDate& alku, const QDate& loppu)
{
    std::vector<std::pair<QDate, QDate>> tulos;
    QDate jaksonAlku = alku;
    QDate maanantai = alku.addDays(1 - alku.dayOfWeek());
    int edellinen = maanantai.weekNumber();
    for (QDate m = maanantai.addDays(7); m <= loppu; m = m.addDays(7)) {
        const int viikko = m.weekNumber();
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
    return t.simplified();
}

} // namespace

QDate lukukaudenLoppu(const QDate& paiva)
{
    const QDate kevat(paiva.year(), 5, 31);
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
    icaltimezone* tz = icaltimezone_get_builtin_timezone(aikavyohyke);
    if (!tz)
        throw store::Error(store::errEngine, QStringLiteral("Aikavyöhykettä Europe/Helsinki ei löydy."));
    const QTimeZone helsinki(aikavyohyke);

    Komponentti kalenteri(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent* cal = kalenteri.get();
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//Viikkari//Lukujärjestys//FI"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    {
        const QString otsikko = kalenterinTeksti(QStringLiteral("Lukujärjestys: ") + lukkari.nimi);
        icalproperty* nimi = icalproperty_new_x(otsikko.toUtf8().constData());
        icalproperty_set_x_name(nimi, "X-WR-CALNAME");
        icalcomponent_add_property(cal, nimi);
        icalproperty* vyo = icalproperty_new_x(aikavyohyke);
        icalproperty_set_x_name(vyo, "X-WR-TIMEZONE");
        icalcomponent_add_property(cal, vyo);
    }
    // The zone as libical knows it, under its plain name.
    icalcomponent* vtz = icalcomponent_new_clone(icaltimezone_get_component(tz));
    if (icalproperty* id = icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(id, aikavyohyke);
    icalcomponent_add_component(cal, vtz);

    const icaltimetype leimaUtc = utc(leima);
    for (const auto& [jaksonAlku, jaksonLoppu] : jaksot(alku, loppu)) {
        const icaltimetype asti = utc(QDateTime(jaksonLoppu, QTime(23, 59, 59), helsinki));
        for (int w = 0; w < 2; ++w) {
            const Kalenteriviikko& viikko = lukkari.viikot[w];
            for (std::size_t r = 0; r < viikko.alut.size() && r < viikko.tekstit.size(); ++r) {
                const QTime alkaa = viikko.alut[r];
                const QTime loppuu = tunninLoppu(viikko.alut, static_cast<int>(r));
                if (!alkaa.isValid() || !loppuu.isValid())
                    continue;
                for (std::size_t p = 0; p < viikko.tekstit[r].size() && p < 5; ++p) {
                    const QString teksti = kalenterinTeksti(viikko.tekstit[r][p]);
                    if (teksti.isEmpty())
                        continue;
                    // The first day of the run that is this weekday in a week of this letter.
                    QDate ensimmainen;
                    for (QDate d = jaksonAlku; d <= jaksonLoppu && d < jaksonAlku.addDays(14); d = d.addDays(1)) {
                        if (d.dayOfWeek() == static_cast<int>(p) + 1 && kalenterinViikko(d, aPariteetti) == w + 1) {
                            ensimmainen = d;
                            break;
                        }
                    }
                    if (!ensimmainen.isValid())
                        continue;
                    icalcomponent* ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
                    const int tunti = r < viikko.tunnit.size() ? viikko.tunnit[r] : static_cast<int>(r) + 1;
                    const QString uid = QStringLiteral("viikkari-%1-%2-%3-%4-%5@viikkari")
                                            .arg(lukkari.kid)
                                            .arg(w == 0 ? QLatin1Char('A') : QLatin1Char('B'))
                                            .arg(tunti)
                                            .arg(p + 1)
                                            .arg(jaksonAlku.toString(QStringLiteral("yyyyMMdd")));
                    icalcomponent_add_property(ev, icalproperty_new_uid(uid.toUtf8().constData()));
                    icalcomponent_add_property(ev, icalproperty_new_dtstamp(leimaUtc));
                    icalcomponent_add_property(
                        ev, vyohykkeella(icalproperty_new_dtstart(paikallinen(ensimmainen, alkaa, tz))));
                    icalcomponent_add_property(
                        ev, vyohykkeella(icalproperty_new_dtend(paikallinen(ensimmainen, loppuu, tz))));
                    icalrecurrencetype toisto;
                    icalrecurrencetype_clear(&toisto);
                    toisto.freq = ICAL_WEEKLY_RECURRENCE;
                    toisto.interval = 2;
                    toisto.until = asti;
                    icalcomponent_add_property(ev, icalproperty_new_rrule(toisto));
                    icalcomponent_add_property(ev, icalproperty_new_summary(teksti.toUtf8().constData()));
                    icalcomponent_add_property(ev, icalproperty_new_description(w == 0 ? "A-viikko" : "B-viikko"));
                    icalcomponent_add_component(cal, ev);
                }
            }
        }
    }
    char* teksti = icalcomponent_as_ical_string_r(cal);
    QByteArray tulos(teksti);
    icalmemory_free_buffer(teksti);
    return tulos;
}

QString kalenteriTiedostonNimi(const QString& nimi)
{
    const QString osa = nimiTiedostonimeen(nimi);
    return osa.isEmpty() ? QStringLiteral("Lukujärjestys.ics") : QStringLiteral("Lukujärjestys-%1.ics").arg(osa);
}

int kalenterinTapahtumat(const QByteArray& tiedosto)
{
    return static_cast<int>(tiedosto.count("BEGIN:VEVENT"));
}
