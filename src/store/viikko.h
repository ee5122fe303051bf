// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The week template and the two query texts that the program builds.
#include "engine.h"

#include <cstdint>

namespace store {

// Adds the 14 lesson rows of a week (lesson 1 to 14, 7:00 to 20:00) to a
// table-kind recordset on tunnit, one save each, no transaction.
void luoTunnit(Recordset& rs, const std::int32_t& kid, const std::int16_t& vko);

// "SELECT * FROM TUNNIT WHERE KID=12 And Viikko=2 ORDER BY TUNTI;"
QString timetableQuery(std::int32_t kid, std::int16_t vko);
// "DELETE kId FROM Tunnit WHERE kId=3;"
QString deleteQuery(std::int32_t kid);

// The collating order that the start-up passes to the compaction.
inline const QString startupLocale = QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0");

} // namespace store
