// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/gridselection.h"

namespace toolkit
{

// Lets beforeMove veto or redirect a change of the current index before Qt makes it.
void GridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    QModelIndex target = index;
    // Setting the already current index skips the hook, yet command still reaches Qt.
    if (beforeMove && index != currentIndex() && !beforeMove(index, target))
        return;
    QItemSelectionModel::setCurrentIndex(target, command);
}

} // namespace toolkit
