// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar module: an iCalendar file (RFC 5545) written with libical,
// built as a library of its own that the program loads when a calendar is
// first exported (timetable/features/kalenteri.h decides what goes in it).
// A start that never exports never loads libical.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <vector>

namespace modules
{

// One event that repeats every second week until a moment, at a start and
// an end time of the day in the calendar's time zone.
struct CalendarEvent {
    QByteArray uid;
    QDate firstDay;
    QTime start;
    QTime end;
    QDateTime until; // the last moment of the repeat (any time spec; written in UTC)
    QString summary;
    QString description;
};

struct Calendar {
    QString name;        // the calendar's name (X-WR-CALNAME)
    QByteArray timeZone; // the zone's name as libical knows it (Europe/Helsinki)
    QDateTime stamp;     // the moment of writing (DTSTAMP)
    std::vector<CalendarEvent> events;
};

// The module's functions; version changes with any change of this table or
// of the types above, so that a module of another build is refused.
struct CalendarWriter {
    static constexpr int currentVersion = 1;
    int version;
    // The calendar as iCalendar text into out; false with a Finnish reason
    // in error when it cannot be written (the time zone is unknown).
    bool (*write)(const Calendar& calendar, QByteArray& out, QString& error);
};

} // namespace modules

// The module's one exported symbol.
#define VIIKKARI_CALENDAR_ENTRY "viikkari_calendar"
extern "C" const modules::CalendarWriter* viikkari_calendar();
