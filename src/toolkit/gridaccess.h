// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bound grid's interface for assistive technology (gridaccess.cpp).
#include <QAccessibleInterface>
#include <QModelIndex>

namespace toolkit
{
class DBGrid;
namespace detail
{

// The factory's part for the grid and its viewport; nullptr for others.
QAccessibleInterface* gridAccess(const QString& className, QObject* object);
// Tells assistive technology that the current cell moved (the grid has the
// focus): the cell, by its place among the table's children.
void gridFocusMoved(DBGrid* grid, const QModelIndex& current);

} // namespace detail
} // namespace toolkit
