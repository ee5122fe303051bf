// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/listbox.h"

#include "toolkit/access.h"
#include "toolkit/contrast.h"
#include "toolkit/guard.h"
#include "toolkit/shown.h"
#include "toolkit/toolkiterror.h"

#include <QAccessible>
#include <QKeyEvent>

namespace toolkit
{

// Keeps the entries in a packed model and shows them in a view with at most one of them selected.
// The view is told of the first m_shown entries only: while a filling is open the added ones wait,
// and the end of the outermost filling announces them together. Calls that read or write an
// entry's values pass check() first, as the model does not test the index itself. The list's own
// selection setters work with m_quiet set and then bring m_lastIndex up to date, so
// selectionChangedByUser() raises click only for a change made outside them.
int ListBoxEntries::rowCount(const QModelIndex& parent) const
{
    // A flat list: an entry has no children. The count is m_shown, not size(), or the view would
    // ask for rows not yet announced to it.
    return parent.isValid() ? 0 : m_shown;
}

QVariant ListBoxEntries::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(index.row());
    case Qt::ToolTipRole: {
        const auto tip = m_tips.constFind(index.row());
        return tip == m_tips.constEnd() ? QVariant() : QVariant(*tip);
    }
    case Qt::UserRole: return value(index.row());
    default: return QVariant();
    }
}

Qt::ItemFlags ListBoxEntries::flags(const QModelIndex& index) const
{
    // Without ItemIsSelectable the entry refuses selection, yet being enabled it can still become
    // the keyboard's entry.
    if (index.isValid() && m_unselectable.contains(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return QAbstractListModel::flags(index);
}

void ListBoxEntries::setSelectable(int i, bool selectable)
{
    if (selectable)
        m_unselectable.remove(i);
    else
        m_unselectable.insert(i);
    // An entry held back by a filling has no row in the view yet; its flags are read once it
    // appears.
    if (i < m_shown)
        Q_EMIT dataChanged(index(i), index(i));
}

QString ListBoxEntries::text(int i) const
{
    // An entry begins where the one before it ends. With "ab" and "cde" m_ends is {2, 5}, so entry
    // 1 is the 3 characters from position 2.
    const std::uint32_t begin = i == 0 ? 0 : m_ends[static_cast<std::size_t>(i) - 1];
    return m_texts.mid(begin, m_ends[static_cast<std::size_t>(i)] - begin);
}

void ListBoxEntries::setToolTip(int i, const QString& tip)
{
    m_tips.insert(i, tip);
    if (i < m_shown)
        Q_EMIT dataChanged(index(i), index(i), {Qt::ToolTipRole});
}

void ListBoxEntries::clear()
{
    // The reset makes the view drop its selection and current entry. m_filling is left alone, so a
    // filling open across a clear still ends in balance.
    beginResetModel();
    m_texts = QString();
    m_ends = {};
    m_data = {};
    m_tips.clear();
    m_unselectable.clear();
    m_shown = 0;
    endResetModel();
}

void ListBoxEntries::append(const QString& text)
{
    // Outside a filling m_shown equals size(), so the new row's number is size(). It must be
    // announced before m_data grows, as size() counts m_data.
    const bool shown = m_filling == 0;
    if (shown)
        beginInsertRows(QModelIndex(), size(), size());
    m_texts += shownText(text);
    m_ends.push_back(static_cast<std::uint32_t>(m_texts.size()));
    m_data.push_back(0);
    if (shown) {
        m_shown = size();
        endInsertRows();
    }
}

void ListBoxEntries::beginFilling()
{
    ++m_filling;
}

void ListBoxEntries::endFilling()
{
    // An inner filling only lowers the count. When nothing was added there is no row to announce,
    // and the range below would end before it begins.
    if (--m_filling > 0 || m_shown == size())
        return;
    // With 3 entries shown and 1000 added, this announces rows 3 to 1002 in one step.
    beginInsertRows(QModelIndex(), m_shown, size() - 1);
    m_shown = size();
    endInsertRows();
}

ListBox::Filling::Filling(ListBox& list) : m_list(list)
{
    m_list.m_entries->beginFilling();
}

ListBox::Filling::~Filling()
{
    // A selection change caused by the new rows must not be taken for the user's.
    m_list.m_quiet = true;
    m_list.m_entries->endFilling();
    m_list.m_quiet = false;
}

ListBox::ListBox(QWidget* parent) : QListView(parent), m_entries(new ListBoxEntries(this))
{
    setModel(m_entries);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected entry in the desktop's highlight, made readable under its
    // text and apart from the list's ground, also while the list does not
    // have the focus.
    keepReadableHighlight(this);
    // Must follow setModel(), which gives the view the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::selectionChangedByUser);
}

ListBox::~ListBox() = default;

void ListBox::clear()
{
    m_quiet = true;
    m_entries->clear();
    m_quiet = false;
    m_newIndex = -1;
    // Matches the emptied selection. With the old index kept, choosing the same row in a refilled
    // list would look like no change and raise no click.
    m_lastIndex = -1;
}

void ListBox::addItem(const QString& text)
{
    m_quiet = true;
    m_entries->append(text);
    m_quiet = false;
    m_newIndex = m_entries->size() - 1;
}

void ListBox::check(int i) const
{
    // Measured against size(), not m_shown, so an entry added in an open filling can already be
    // given its data value or tooltip.
    if (i < 0 || i >= m_entries->size())
        fail(errInvalidIndex, QString::number(i));
}

std::int32_t ListBox::itemData(int i) const
{
    check(i);
    return m_entries->value(i);
}

void ListBox::setItemData(int i, std::int32_t value)
{
    check(i);
    m_entries->setValue(i, value);
}

QString ListBox::itemText(int i) const
{
    check(i);
    return m_entries->text(i);
}

void ListBox::setItemToolTip(int i, const QString& tip)
{
    check(i);
    m_entries->setToolTip(i, plainToolTip(tip));
}

void ListBox::setItemSelectable(int i, bool selectable)
{
    check(i);
    m_entries->setSelectable(i, selectable);
}

QRect ListBox::itemRect(int i) const
{
    check(i);
    return visualRect(m_entries->index(i));
}

int ListBox::listCount() const
{
    return m_entries->size();
}

int ListBox::listIndex() const
{
    // The selected entry, which can differ from the keyboard's entry that currentIndex() gives.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

int ListBox::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBox::setCurrentRow(int i, QItemSelectionModel::SelectionFlags flags)
{
    m_quiet = true;
    // With NoUpdate as flags only the keyboard's entry moves and the selection stays.
    selectionModel()->setCurrentIndex(i < 0 ? QModelIndex() : m_entries->index(i), flags);
    m_quiet = false;
    m_lastIndex = listIndex();
}

void ListBox::setListIndex(int i)
{
    if (i != -1)
        check(i); // 381 for an index outside the entries
    // Read before the change, to tell below whether -1 really cleared something.
    const int before = listIndex();
    m_quiet = true;
    if (i == -1) {
        clearSelection();
        // Takes away the keyboard's entry too, which clearSelection() leaves in place.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->setCurrentIndex(m_entries->index(i), QItemSelectionModel::ClearAndSelect);
        scrollTo(m_entries->index(i));
    }
    m_quiet = false;
    m_lastIndex = listIndex();
    // Raised last, with m_quiet off and m_lastIndex current, so that a handler sees the new
    // selection and may itself change it.
    if (i != -1 || before != -1)
        emit click();
}

void ListBox::markSelected(int i)
{
    check(i);
    m_quiet = true;
    selectionModel()->setCurrentIndex(m_entries->index(i), QItemSelectionModel::ClearAndSelect);
    scrollTo(m_entries->index(i));
    m_quiet = false;
    m_lastIndex = listIndex();
}

void ListBox::selectionChangedByUser()
{
    if (m_quiet)
        return;
    const int now = listIndex();
    // The signal can come without a different entry being selected; click is raised for a new
    // index only.
    if (now == m_lastIndex)
        return;
    // Stored before click, so a handler that changes the selection again is compared with the
    // present entry.
    m_lastIndex = now;
    guard([this] { emit click(); });
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // The event is null when the selection is not changed by an input event; such a change keeps
    // the view's usual flags.
    if (!m_keysChoose && event && event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return QItemSelectionModel::NoUpdate;
    }
    QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    // A list box always keeps its selected entry: turn deselecting into
    // selecting, which leaves a selected entry as it is.
    if (flags & QItemSelectionModel::Deselect)
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // Toggling a selected entry would clear it just as deselecting does.
    if (flags & QItemSelectionModel::Toggle)
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_keysChoose && enter && event->modifiers() == Qt::NoModifier) {
        const QModelIndex current = currentIndex();
        // Enter chooses the entry the keyboard is on, then the window's
        // default button has it as before.
        if (current.isValid() && current.row() != listIndex() && (current.flags() & Qt::ItemIsSelectable))
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    }
    // The choice above is made without m_quiet, so its click has been raised by the time the key
    // goes on from here.
    QListView::keyPressEvent(event);
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // The list is read by its entry: a screen reader arriving in it says
    // the entry the keyboard is on (the one chosen when it opens), not only
    // how many entries there are. Told once the focus has arrived: the
    // list's own focus, told after this handler, would take its place.
    if (listening())
        QMetaObject::invokeMethod(this, &ListBox::tellCurrentEntry, Qt::QueuedConnection);
}

void ListBox::tellCurrentEntry()
{
    const QModelIndex current = currentIndex();
    // This runs from the event loop, when the focus may have moved on or the list been emptied.
    if (!hasFocus() || !current.isValid())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    QAccessibleInterface* entry = table ? table->cellAt(current.row(), 0) : nullptr;
    // The child number is asked of the list, as it need not equal the row. Any missing interface
    // gives -1, and nothing is told.
    const int child = entry ? list->indexOfChild(entry) : -1;
    if (child < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(child);
    tell(focus);
}

} // namespace toolkit
