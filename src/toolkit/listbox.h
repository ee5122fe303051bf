// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list box: entries with a text and one 32-bit data value each, indexed
// from 0; -1 means no entry.
//
// A view over a model of its own that keeps the entries' texts one after
// the other in a single text, with where each begins and its data value:
// a few bytes an entry beside its text, and the view asks only for the
// entries it shows (all entries are one line high).
#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QSet>

#include <cstdint>
#include <vector>

namespace toolkit
{

class ListBoxEntries;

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
class ListBox : public QListView
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // Removes every entry; nothing is selected afterwards.
    void clear();
    // Appends an entry (data value 0); it shows the text up to its first NUL.
    void addItem(const QString& text);
    // Index of the entry added last, -1 when none since the last clear.
    int newIndex() const { return m_newIndex; }

    // While one lives, added entries are shown all at once when it ends,
    // however it ends: filling a list of many entries takes time in
    // proportion to them.
    class Filling
    {
    public:
        explicit Filling(ListBox& list);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        ListBox& m_list;
    };

    // The data value of entry i; 381 for an index outside the entries.
    std::int32_t itemData(int i) const;
    void setItemData(int i, std::int32_t value);
    // The text entry i shows; 381 for an index outside the entries.
    QString itemText(int i) const;
    // A tooltip of entry i's own, shown as plain text; 381 for an index
    // outside the entries.
    void setItemToolTip(int i, const QString& tip);
    // An entry that cannot be chosen (a notice in place of entries) is
    // shown in the usual text colour; 381 for an index outside the entries.
    void setItemSelectable(int i, bool selectable);
    // Where entry i is drawn, in the viewport's coordinates.
    QRect itemRect(int i) const;

    int listCount() const;
    int count() const { return listCount(); }
    // The selected entry, -1 for none.
    int listIndex() const;
    // Selects entry i (-1 clears the selection); 381 for any other index.
    void setListIndex(int i);
    // Shows entry i as the one selected and makes it the keyboard's entry,
    // without raising click: how a list opens on what is already chosen.
    // 381 for an index outside the entries.
    void markSelected(int i);
    // The keyboard's entry, -1 for none; setting it follows
    // QItemSelectionModel's flags, without raising click.
    int currentRow() const;
    void setCurrentRow(int i, QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect);

    // Whether the arrow keys (and Home, End, Page Up and Down, a typed
    // letter) choose the entry they move to, as a mouse click does (the
    // default). Off, they move the keyboard's entry only, and Space or
    // Enter chooses it; Enter then goes on to the window's default button.
    void setKeysChoose(bool on) { m_keysChoose = on; }
    bool keysChoose() const { return m_keysChoose; }

signals:
    void click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void selectionChangedByUser();
    void tellCurrentEntry();
    void check(int i) const;

    ListBoxEntries* m_entries;
    int m_newIndex = -1;
    int m_lastIndex = -1;
    bool m_quiet = false;
    bool m_keysChoose = true;
};

// The entries of a list box.
class ListBoxEntries : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int size() const { return static_cast<int>(m_data.size()); }
    QString text(int i) const;
    std::int32_t value(int i) const { return m_data[static_cast<std::size_t>(i)]; }
    void setValue(int i, std::int32_t v) { m_data[static_cast<std::size_t>(i)] = v; }
    void setToolTip(int i, const QString& tip);
    void setSelectable(int i, bool selectable);

    void clear();
    void append(const QString& text);
    // Appends shown only when the filling ends.
    void beginFilling();
    void endFilling();

private:
    QString m_texts;                   // every entry's text, one after the other
    std::vector<std::uint32_t> m_ends; // where each entry's text ends in m_texts
    std::vector<std::int32_t> m_data;
    QHash<int, QString> m_tips;
    QSet<int> m_unselectable;
    int m_shown = 0;   // the entries the view knows of
    int m_filling = 0; // nested fillings
};

} // namespace toolkit
