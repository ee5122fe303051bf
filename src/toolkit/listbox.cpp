// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/listbox.h"

#include "toolkit/contrast.h"
#include "toolkit/guard.h"
#include "toolkit/shown.h"
#include "toolkit/toolkiterror.h"

namespace toolkit {

namespace {
constexpr int dataRole = Qt::UserRole;
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected entry in the desktop's highlight, made readable under its
    // text and apart from the list's ground, also while the list does not
    // have the focus.
    keepReadableHighlight(this);
    setSortingEnabled(false);
    connect(this, &QListWidget::itemSelectionChanged, this, &ListBox::selectionChangedByUser);
}

void ListBox::clear()
{
    m_quiet = true;
    QListWidget::clear();
    m_quiet = false;
    m_newIndex = -1;
    m_lastIndex = -1;
}

void ListBox::addItem(const QString& text)
{
    auto* item = new QListWidgetItem(shownText(text));
    item->setData(dataRole, std::int32_t{0});
    m_quiet = true;
    QListWidget::addItem(item);
    m_quiet = false;
    m_newIndex = count() - 1;
}

QListWidgetItem* ListBox::entry(int i) const
{
    QListWidgetItem* found = i >= 0 && i < count() ? item(i) : nullptr;
    if (!found)
        fail(errInvalidIndex, QString::number(i));
    return found;
}

std::int32_t ListBox::itemData(int i) const
{
    return entry(i)->data(dataRole).value<std::int32_t>();
}

void ListBox::setItemData(int i, std::int32_t value)
{
    entry(i)->setData(dataRole, value);
}

int ListBox::listIndex() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::setListIndex(int i)
{
    if (i != -1)
        entry(i); // 381 for an index outside the entries
    const int before = listIndex();
    m_quiet = true;
    if (i == -1) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(i));
    }
    m_quiet = false;
    m_lastIndex = listIndex();
    if (i != -1 || before != -1)
        emit click();
}

void ListBox::markSelected(int i)
{
    entry(i);
    m_quiet = true;
    setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(i));
    m_quiet = false;
    m_lastIndex = listIndex();
}

void ListBox::selectionChangedByUser()
{
    if (m_quiet)
        return;
    const int now = listIndex();
    if (now == m_lastIndex)
        return;
    m_lastIndex = now;
    guard([this] { emit click(); });
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    // A list box always keeps its selected entry: turn deselecting into
    // selecting, which leaves a selected entry as it is.
    if (flags & QItemSelectionModel::Deselect)
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (flags & QItemSelectionModel::Toggle)
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

} // namespace toolkit
