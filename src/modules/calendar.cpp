// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar module: the events of a calendar as iCalendar text, through
// libical. Its texts are in the program's translation context.
#include "modules/calendar.h"

#include <libical/ical.h>

#include <QCoreApplication>

#include <memory>

namespace
{

// Writes a calendar as iCalendar text by building a libical component tree and printing it in one
// go. The caller gets a function table from viikkari_calendar and calls write through it, which
// looks up the time zone, adds the header properties and the zone's definition, then one event
// after another. Event times stay in local time with a zone name, while the stamp and the end of
// each repeat are converted to UTC. The unique_ptr frees the whole tree, since whatever is added
// to a component belongs to it.
struct CalendarDeleter {
    void operator()(icalcomponent* c) const noexcept { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, CalendarDeleter>;

icaltimetype local(const QDate& d, const QTime& t, icaltimezone* tz)
{
    icaltimetype it = icaltime_null_time();
    it.year = d.year();
    it.month = d.month();
    it.day = d.day();
    it.hour = t.hour();
    it.minute = t.minute();
    it.second = t.second();
    it.is_date = 0;
    // This attaches the zone without shifting the clock: 8:15 stays 8:15.
    return icaltime_set_timezone(&it, tz);
}

icaltimetype utc(const QDateTime& moment)
{
    // The conversion comes before the fields are read, so 23:59:59 at an offset of +3 hours is
    // stored as 20:59:59.
    const QDateTime u = moment.toUTC();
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

icalproperty* inZone(icalproperty* p, const char* zone)
{
    // The zone held in the time value does not write a TZID parameter by itself; without this one
    // a reader would take the time as floating.
    icalproperty_add_parameter(p, icalparameter_new_tzid(zone));
    return p;
}

bool write(const modules::Calendar& calendar, QByteArray& out, QString& error)
{
    const char* const zone = calendar.timeZone.constData();
    // The lookup comes before anything is built, so on failure out is left untouched.
    icaltimezone* tz = icaltimezone_get_builtin_timezone(zone);
    if (!tz) {
        error = QCoreApplication::translate("Ohjelma", "Aikavyöhykettä %1 ei löydy.")
                    .arg(QString::fromUtf8(calendar.timeZone));
        return false;
    }

    Component whole(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent* cal = whole.get();
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//Viikkari//Lukujärjestys//FI"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    {
        icalproperty* name = icalproperty_new_x(calendar.name.toUtf8().constData());
        icalproperty_set_x_name(name, "X-WR-CALNAME");
        icalcomponent_add_property(cal, name);
        icalproperty* wrZone = icalproperty_new_x(zone);
        icalproperty_set_x_name(wrZone, "X-WR-TIMEZONE");
        icalcomponent_add_property(cal, wrZone);
    }
    // The zone as libical knows it, under its plain name.
    icalcomponent* vtz = icalcomponent_new_clone(icaltimezone_get_component(tz));
    // The TZID parameters of the events must match this id exactly. The change is made on a clone
    // because the original belongs to libical's shared zone.
    if (icalproperty* id = icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(id, zone);
    icalcomponent_add_component(cal, vtz);

    const icaltimetype stamp = utc(calendar.stamp);
    for (const modules::CalendarEvent& e : calendar.events) {
        icalcomponent* ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(ev, icalproperty_new_uid(e.uid.constData()));
        icalcomponent_add_property(ev, icalproperty_new_dtstamp(stamp));
        // Start and end both take firstDay, so an event lies within one day.
        icalcomponent_add_property(ev, inZone(icalproperty_new_dtstart(local(e.firstDay, e.start, tz)), zone));
        icalcomponent_add_property(ev, inZone(icalproperty_new_dtend(local(e.firstDay, e.end, tz)), zone));
        icalrecurrencetype repeat;
        // Clearing marks the unused BY... lists as empty; left uninitialised, they would put stray
        // values into the rule.
        icalrecurrencetype_clear(&repeat);
        repeat.freq = ICAL_WEEKLY_RECURRENCE;
        // An event first held on 5 January comes again on 19 January and 2 February.
        repeat.interval = 2;
        // RFC 5545 wants UNTIL in UTC when the start carries a zone.
        repeat.until = utc(e.until);
        icalcomponent_add_property(ev, icalproperty_new_rrule(repeat));
        icalcomponent_add_property(ev, icalproperty_new_summary(e.summary.toUtf8().constData()));
        icalcomponent_add_property(ev, icalproperty_new_description(e.description.toUtf8().constData()));
        icalcomponent_add_component(cal, ev);
    }
    // The _r variant hands over a buffer that the caller must free, so the text is copied into out
    // first.
    char* text = icalcomponent_as_ical_string_r(cal);
    out = QByteArray(text);
    icalmemory_free_buffer(text);
    return true;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const modules::CalendarWriter* viikkari_calendar()
{
    // The table is static, so the returned pointer stays valid while the library is loaded.
    static const modules::CalendarWriter table{modules::CalendarWriter::currentVersion, write};
    return &table;
}
