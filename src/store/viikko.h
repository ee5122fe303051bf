// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The week template and the two query texts that the program builds.
#include "engine.h"

#include <QMap>

#include <cstdint>

namespace store
{

// Adds the lesson rows of a week (lesson 1 to 14, 7:00 to 20:00) to a
// table-kind recordset on tunnit, one save each, leaving out the lessons in
// valmiit (those a week made short by an earlier failure already has). A
// lesson found in ajat starts at that time instead (a Null leaves it
// without one). The caller holds the transaction that makes the week whole
// or not at all.
void luoTunnit(Recordset& rs, const std::int32_t& kid, const std::int16_t& vko, const QList<int>& valmiit = {},
               const QMap<int, QVariant>& ajat = {});

// The start time (klo) of each lesson (tunti) that the week has a row for.
QMap<int, QVariant> viikonAjat(Database& db, std::int32_t kid, std::int16_t vko);

// The lessons (tunti) that the week has rows for, in lesson order.
QList<int> viikonTunnit(Database& db, std::int32_t kid, std::int16_t vko);

// Ends the transaction when it leaves scope: committed by commit(), rolled
// back otherwise (also when a save inside it throws).
class Transaction
{
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Database& m_db;
    bool m_open = true;
};

// "SELECT * FROM TUNNIT WHERE KID=12 And Viikko=2 ORDER BY TUNTI;"
QString timetableQuery(std::int32_t kid, std::int16_t vko);
// "DELETE kId FROM Tunnit WHERE kId=3;"
QString deleteQuery(std::int32_t kid);

// The collating order that the start-up passes to the compaction.
inline const QString startupLocale = QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0");

} // namespace store
