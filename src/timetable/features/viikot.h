// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A and B weeks by the calendar: a user tells which weeks are A weeks by
// saying which this one is, and the parity of the ISO week number decides
// from then on. A year of 53 weeks therefore ends and the next begins with
// two weeks of the same letter, as a school's "odd weeks" rule has it.
#include <QDate>

#include <cstdint>

// The week code (1 A, 2 B) of the week of a date, when the A weeks are
// those whose ISO week number has the parity given (0 even, 1 odd).
std::int16_t kalenterinViikko(const QDate& paiva, int aPariteetti);

// The parity of the A weeks, for a date whose week the user calls vko.
int aViikkojenPariteetti(const QDate& paiva, std::int16_t vko);
