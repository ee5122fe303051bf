// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today and now in a week: which day column is today's and which lesson row
// is running. A lesson runs from its start time to the next row's start
// time; the last one, and one whose next row starts no later, for 45 minutes.
#include <QDateTime>
#include <QTime>

#include "timetable/viikonpaivat.h"

#include <optional>
#include <vector>

// How long the last lesson of a day lasts, in minutes.
constexpr int viimeisenTunninPituus = 45;

// The end of the lesson in row rivi of the start times alut (in lesson
// order; an invalid time is a row without a start and is passed over).
QTime tunninLoppu(const std::vector<QTime>& alut, int rivi);

// The school day of a date: 0 for Monday to 4 for Friday, nothing at the
// weekend.
std::optional<int> koulupaiva(const QDate& paiva);

// The row of the lesson running at the given moment, or -1: before the
// first start, after the last lesson, and all the weekend.
int kaynnissaOlevaTunti(const std::vector<QTime>& alut, const QDateTime& hetki);

// The first moment after hetki at which the running lesson or the day
// changes: a lesson's start or end where another row (or none) runs from
// then on, else the next midnight.
QDateTime seuraavaMuutos(const std::vector<QTime>& alut, const QDateTime& hetki);
