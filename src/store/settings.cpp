// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings.h"

namespace store
{

namespace
{

// Keeps text settings in one table, one row for each pair of user id and name. Reading, writing
// and removing go the same way: check that the table exists, open it, choose the index and seek by
// both keys. They differ when the table is missing: reading gives the fallback, removing does
// nothing and writing creates it.
const QString table = QStringLiteral("asetukset");
const QString index = QStringLiteral("kidnimi");

// Tries to open the table and takes errObjectNotFound as the answer no. Other errors go on to the
// caller, so that a locked or damaged file is not mistaken for one without settings.
bool hasSettingsTable(Database& db)
{
    try {
        Recordset rs = db.openRecordset(table, Recordset::Table);
        rs.close();
        return true;
    } catch (const Error& e) {
        if (e.number() == errObjectNotFound)
            return false;
        throw;
    }
}

// The table as the schema makes it, for a file made before it existed.
void createSettingsTable(Database& db)
{
    db.execute(QStringLiteral(
        "CREATE TABLE asetukset ("
        "kid INTEGER NOT NULL CHECK (typeof(kid) = 'integer' AND kid BETWEEN -2147483648 AND 2147483647), "
        "nimi VARCHAR(64) NOT NULL CHECK (typeof(nimi) = 'text' AND length(nimi) BETWEEN 1 AND 64), "
        "arvo VARCHAR(255) CHECK (arvo IS NULL OR (typeof(arvo) = 'text' AND length(arvo) <= 255)))"));
    // The index is found by this name in setIndex, and its column order must match the order of
    // the seek keys.
    db.execute(QStringLiteral("CREATE UNIQUE INDEX kidnimi ON asetukset (kid, nimi)"));
}

} // namespace

QString readSetting(Database& db, std::int32_t kid, const QString& name, const QString& fallback)
{
    if (!hasSettingsTable(db))
        return fallback;
    Recordset rs = db.openRecordset(table, Recordset::Table);
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)), QVariant(name));
    QString value = fallback;
    if (!rs.noMatch()) {
        const QVariant v = rs.field(QStringLiteral("arvo"));
        // A row whose arvo is NULL counts as no value and leaves the fallback.
        if (!v.isNull())
            value = v.toString();
    }
    rs.close();
    return value;
}

void writeSetting(Database& db, std::int32_t kid, const QString& name, const QString& value)
{
    if (!hasSettingsTable(db))
        createSettingsTable(db);
    Recordset rs = db.openRecordset(table, Recordset::Table);
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)), QVariant(name));
    if (rs.noMatch()) {
        rs.addNew();
        rs.setField(QStringLiteral("kid"), QVariant(static_cast<int>(kid)));
        rs.setField(QStringLiteral("nimi"), QVariant(name));
    } else {
        // The keys are not set again, so update writes arvo alone.
        rs.edit();
    }
    rs.setField(QStringLiteral("arvo"), QVariant(value));
    rs.update();
    rs.close();
}

void removeSetting(Database& db, std::int32_t kid, const QString& name)
{
    if (!hasSettingsTable(db))
        return;
    Recordset rs = db.openRecordset(table, Recordset::Table);
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)), QVariant(name));
    if (!rs.noMatch())
        rs.deleteRecord();
    rs.close();
}

} // namespace store
