// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list box: entries with a text and one 32-bit data value each, indexed
// from 0; -1 means no entry.
#include <QListWidget>

#include <cstdint>

namespace toolkit {

// click() is raised whenever the selected entry changes, once per change:
// - setListIndex(i) with a valid entry raises it every time, also when that
//   entry was already selected, synchronously and outside any guard, so that
//   a failure of the click handler passes to the caller of setListIndex;
// - setListIndex(-1) clears the selection and raises click only when an
//   entry was selected;
// - a selection by mouse or keyboard raises it inside the program-wide
//   guard. The user cannot clear the selection (Ctrl+click does nothing to
//   a selected entry).
// clear() and addItem() never raise it.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Removes every entry; nothing is selected afterwards.
    void clear();
    // Appends an entry (data value 0); it shows the text up to its first NUL.
    void addItem(const QString& text);
    // Index of the entry added last, -1 when none since the last clear.
    int newIndex() const { return m_newIndex; }

    // The data value of entry i; 381 for an index outside the entries.
    std::int32_t itemData(int i) const;
    void setItemData(int i, std::int32_t value);

    int listCount() const { return count(); }
    // The selected entry, -1 for none.
    int listIndex() const;
    // Selects entry i (-1 clears the selection); 381 for any other index.
    void setListIndex(int i);
    // Shows entry i as the one selected and makes it the keyboard's entry,
    // without raising click: how a list opens on what is already chosen.
    // 381 for an index outside the entries.
    void markSelected(int i);

signals:
    void click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void selectionChangedByUser();
    QListWidgetItem* entry(int i) const;

    int m_newIndex = -1;
    int m_lastIndex = -1;
    bool m_quiet = false;
};

} // namespace toolkit
