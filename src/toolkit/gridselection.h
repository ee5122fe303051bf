// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid's selection model, through which every move of the current cell
// passes first: the edit cycle hooks in here, so that a pending edit is
// stored while the cell being left is still current.
#include <QItemSelectionModel>

#include <functional>

namespace toolkit
{

class GridSelectionModel : public QItemSelectionModel
{
public:
    using QItemSelectionModel::QItemSelectionModel;

    // Asked before the current cell moves to target: false keeps it where it
    // is; moveTo may be changed to where the move goes instead.
    std::function<bool(const QModelIndex& target, QModelIndex& moveTo)> beforeMove;

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
};

} // namespace toolkit
