// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timetable as an iCalendar file (RFC 5545), written with libical: each
// non-empty day text a weekly event that repeats every second week, in the
// Europe/Helsinki time zone, lasting until the next row's start time (the
// last row 45 minutes).
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>
#include <cstdint>
#include <vector>

// One week of a user: per row (in lesson order) its lesson number, its start
// time and the texts of the school days, Monday first.
struct Kalenteriviikko {
    std::vector<int> tunnit;
    std::vector<QTime> alut;
    std::vector<std::vector<QString>> tekstit;
};

struct Kalenterilukkari {
    std::int32_t kid = 0;
    QString nimi;
    std::array<Kalenteriviikko, 2> viikot; // the A week, the B week
};

// The end of the term that contains the date: 31 May in spring, 21 December
// in autumn; after 21 December the spring term of the next year.
QDate lukukaudenLoppu(const QDate& paiva);

// The file for the days alku to loppu (both included), when the A weeks are
// those of ISO week number parity aPariteetti. Where a year of 53 weeks
// ends, two weeks of the same letter follow each other, so each run of
// alternating weeks gets events of its own. leima is the moment of writing.
QByteArray kalenteritiedosto(const Kalenterilukkari& lukkari, const QDate& alku, const QDate& loppu, int aPariteetti,
                             const QDateTime& leima);

// How many events the file holds (for the message after writing).
int kalenterinTapahtumat(const QByteArray& tiedosto);

// The file name proposed for the user's calendar: Lukujärjestys-LIISA.ics,
// cleaned of what a file name cannot hold as the PDF file's name is;
// Lukujärjestys.ics without a name.
QString kalenteriTiedostonNimi(const QString& nimi);
