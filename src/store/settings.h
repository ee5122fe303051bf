// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own settings beyond the last user, kept in the table
// asetukset: one text value for each user id and name. User id 0 holds the
// settings of the whole installation. The program's other tables keep their
// meaning; nothing here touches them.
#include "engine.h"

#include <cstdint>

namespace store
{

// The id under which the installation's own settings are kept.
constexpr std::int32_t installationSettings = 0;

// The stored value, or fallback when there is none (also when the file has
// no settings table yet). Other failures of the store pass to the caller.
QString readSetting(Database& db, std::int32_t kid, const QString& name, const QString& fallback = QString());

// Stores the value, replacing the one stored before. A file made before the
// settings table existed gets the table first. A value that does not fit
// (over 255 characters, a name over 64) raises the field's conversion error.
void writeSetting(Database& db, std::int32_t kid, const QString& name, const QString& value);

// Removes the stored value, so that reading gives the fallback again; nothing
// happens when there is none (or no settings table).
void removeSetting(Database& db, std::int32_t kid, const QString& name);

} // namespace store
