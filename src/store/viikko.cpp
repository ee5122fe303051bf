// SPDX-License-Identifier: GPL-3.0-or-later
#include "viikko.h"

namespace store
{

// Fills in and reads the hour rows of one user's week, builds query texts for them and guards a
// transaction by scope. viikonTunnit and viikonAjat read the hours present and their times in the
// two forms that luoTunnit takes as its input. Such a copy adds the missing hours of the 14,
// numbered 1 to 14 for 7 to 20 o'clock, and leaves the finished ones alone.
void luoTunnit(Recordset& rs, const std::int32_t& kid, const std::int16_t& vko, const QList<int>& valmiit,
               const QMap<int, QVariant>& ajat)
{
    int tunti = 1;
    // Both counters advance in the loop header, so a skipped hour keeps them in step: tunti 3 is 9
    // o'clock.
    for (int klo = 7; klo <= 20; ++klo, ++tunti) {
        if (valmiit.contains(tunti))
            continue;
        rs.addNew();
        rs.setField(QStringLiteral("kid"), QVariant(static_cast<int>(kid)));
        rs.setField(QStringLiteral("viikko"), QVariant::fromValue(static_cast<short>(vko)));
        rs.setField(QStringLiteral("tunti"), QVariant::fromValue(static_cast<short>(tunti)));
        const auto aika = ajat.constFind(tunti);
        // An hour missing from ajat gets its full hour, such as "9:00". One present with a null
        // time leaves klo unset, so the row gets the column's default.
        if (aika == ajat.constEnd())
            rs.setField(QStringLiteral("klo"), QString::number(klo) + QStringLiteral(":00"));
        else if (!aika->isNull())
            rs.setField(QStringLiteral("klo"), *aika);
        rs.update();
    }
}

QList<int> viikonTunnit(Database& db, std::int32_t kid, std::int16_t vko)
{
    QList<int> tunnit;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT tunti FROM tunnit WHERE kid=%1 AND viikko=%2 ORDER BY tunti").arg(kid).arg(vko),
        Recordset::Dynaset);
    while (!rs.eof()) {
        tunnit.append(rs.field(QStringLiteral("tunti")).toInt());
        rs.moveNext();
    }
    rs.close();
    return tunnit;
}

// Maps each hour to its time. An hour with an empty time still gets an entry, which luoTunnit
// tells apart from a missing hour.
QMap<int, QVariant> viikonAjat(Database& db, std::int32_t kid, std::int16_t vko)
{
    QMap<int, QVariant> ajat;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT tunti, klo FROM tunnit WHERE kid=%1 AND viikko=%2 ORDER BY tunti").arg(kid).arg(vko),
        Recordset::Dynaset);
    while (!rs.eof()) {
        ajat.insert(rs.field(QStringLiteral("tunti")).toInt(), rs.field(QStringLiteral("klo")));
        rs.moveNext();
    }
    rs.close();
    return ajat;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.beginTrans();
}

// Rolls back unless commit succeeded, so an early return or exception undoes the work. Errors are
// swallowed, because an exception leaving a destructor ends the program.
Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_db.rollback();
        } catch (const Error&) {
            // SQLite rolls back an unfinished transaction when it closes.
        }
    }
}

void Transaction::commit()
{
    m_db.commitTrans();
    // Cleared after the commit has succeeded; if that throws, the destructor still rolls back.
    m_open = false;
}

QString timetableQuery(std::int32_t kid, std::int16_t vko)
{
    return QStringLiteral("SELECT * FROM TUNNIT WHERE KID=") + QString::number(kid) + QStringLiteral(" And Viikko=") +
           QString::number(vko) + QStringLiteral(" ORDER BY TUNTI;");
}

QString deleteQuery(std::int32_t kid)
{
    return QStringLiteral("DELETE kId FROM Tunnit WHERE kId=") + QString::number(kid) + QStringLiteral(";");
}

} // namespace store
