// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The non-visual side of the data control (toolkit/datacontrol.h).
#include "store/engine.h"

#include <memory>

namespace store
{

// The non-visual side of the data control: its own connection to the file
// named by databaseName, a record source and the row set of the last refresh.
class DataBinding
{
public:
    void setDatabaseName(const QString& path); // opens the file a second time
    // Binds to a snapshot (Workspace::openSnapshot) already open, sharing its
    // connection instead of opening the file again.
    void setSnapshot(const Database& snapshot);
    const QString& databaseName() const { return m_name; }
    void setRecordSource(const QString& sql) { m_source = sql; }
    const QString& recordSource() const { return m_source; }
    void refresh(); // runs the record source; the previous rows are dropped
    RowSet* rows() { return m_rows.get(); }
    void close();

private:
    QString m_name;
    QString m_source;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<RowSet> m_rows;
};

} // namespace store
