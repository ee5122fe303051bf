// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A user's week as it is stored: for each lesson number, the values from the
// start time on (the start time, then the day texts in table order).
#include <QVariant>

#include <cstdint>
#include <map>
#include <vector>

using Viikkorivit = std::map<int, std::vector<QVariant>>;

// Reads the rows of a user's week through kanta; empty when it has none.
Viikkorivit lueViikko(std::int32_t kid, std::int16_t vko);
