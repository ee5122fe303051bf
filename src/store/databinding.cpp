// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/databinding.h"
#include "store/tekstit.h"

#include "store/storeerror.h"

namespace store
{

void DataBinding::setDatabaseName(const QString& path)
{
    // Opened before anything is released, so a failed open throws with the old database, rows and
    // name intact.
    auto db = std::make_unique<Database>(defaultWorkspace().openDatabase(path));
    m_rows.reset();
    if (m_db)
        m_db->close();
    m_db = std::move(db);
    m_name = path;
}

void DataBinding::setSnapshot(const Database& snapshot)
{
    // Plain new, because make_unique cannot reach the private constructor that friendship opens to
    // this class.
    auto db = std::unique_ptr<Database>(new Database(snapshot.m_conn));
    m_rows.reset();
    if (m_db)
        m_db->close();
    m_db = std::move(db);
    m_name = snapshot.path();
}

void DataBinding::refresh()
{
    if (!m_db)
        throw Error(errDatabaseNotFound, store::Tekstit::tr("Tietolähteen tietokantaa ei ole asetettu."));
    // If the query throws, the previous rows stay; on success, pointers from rows() dangle.
    auto rows = std::make_unique<RowSet>(*m_db, m_source);
    m_rows = std::move(rows);
}

void DataBinding::close()
{
    m_rows.reset();
    if (m_db)
        m_db->close();
    // Name and source survive, yet refresh() now throws errDatabaseNotFound.
    m_db.reset();
}

} // namespace store
