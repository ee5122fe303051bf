// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's edit cycle: opening and closing the editor, storing a cell
// through the data control, the data error, and storing before a move.
#include "toolkit/grid.h"
#include "toolkit/tekstit.h"

#include "store/engine.h"
#include "toolkit/datacontrol.h"
#include "toolkit/gridaccess.h"
#include "toolkit/griddelegate.h"
#include "toolkit/gridmodel.h"
#include "toolkit/gridselection.h"
#include "toolkit/guard.h"
#include "toolkit/msgbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace toolkit
{

bool DBGrid::openEditor()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    if (!isEditing())
        QTableView::edit(current, AllEditTriggers, nullptr);
    return isEditing();
}

// ---------------------------------------------------------------------------
// DBGrid: the editor and the store cycle

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only the current cell is ever edited, and never while one is stored.
    if (m_cycle || m_resetting || index != currentIndex())
        return false;
    return QTableView::edit(index, trigger, event);
}

void DBGrid::editorCreated(QLineEdit* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editIndex = index;
    // A listener hears which cell is being edited: its column and its row.
    editor->setAccessibleName(placeName(index));
    m_editorInitial.clear();
}

void DBGrid::sayPlace(const QModelIndex& index)
{
    if (onPlaceSaid && index.isValid() && hasFocus())
        guard([&] { onPlaceSaid(placeName(index)); });
}

QString DBGrid::placeName(const QModelIndex& index) const
{
    int first = 0;
    while (first < m_model->columnCount() && isColumnHidden(first))
        ++first;
    const QString rowName =
        first < m_model->columnCount() ? m_model->index(index.row(), first).data().toString() : QString();
    return (m_model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString() + QLatin1Char(' ') +
            rowName)
        .trimmed();
}

void DBGrid::editorFilled(QLineEdit* editor, const QString& text)
{
    if (m_editor == editor)
        m_editorInitial = text;
}

bool DBGrid::editorEvent(QLineEdit* editor, QEvent* event)
{
    if (editor != m_editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: processKey(static_cast<QKeyEvent*>(event)); return true;
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Undo and redo are the window's, which stores the text being typed
        // and takes it back as one step: the editor does not keep them.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier) ||
            (key->key() == Qt::Key_Z && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)))
            return true;
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            key->accept();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        if (!m_cycle && focusLeftGrid(static_cast<QFocusEvent*>(event)))
            commitAndFollow();
        return false;
    default: return false;
    }
}

bool DBGrid::focusLeftGrid(const QFocusEvent* event) const
{
    // A message box or another program taking the focus is no leaving.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget* now = QApplication::focusWidget();
    return !(now && (now == this || isAncestorOf(now)));
}

void DBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Assistive technology hears of the grid first, then of its current
    // cell, once the focus has settled.
    // A screen reader reads the whole row of a cell that the focus comes
    // back to (from the editor, a toolbar, a menu or a dialog), and names no
    // column: where the pointer is is said after it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            detail::gridFocusMoved(this, currentIndex());
            sayPlace(currentIndex());
        },
        Qt::QueuedConnection);
}

void DBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (isEditing() && !m_cycle && focusLeftGrid(event))
        commitAndFollow();
}

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    // A click that leaves the current cell where it was keeps its edit going.
    if (isEditing() && currentIndex() == before && !m_editor->hasFocus())
        m_editor->setFocus(Qt::MouseFocusReason);
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editIndex = QPersistentModelIndex();
    }
    QTableView::closeEditor(editor, hint);
}

void DBGrid::closeOpenEditor()
{
    QPointer<QLineEdit> editor = m_editor;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
    if (!editor)
        return;
    // While a message box is closing, the window is not active yet and the
    // editor does not have the focus, though it gets it back as soon as the
    // window is: then the grid takes it instead.
    const bool focusChild = editor->window()->focusWidget() == editor;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (focusChild && !hasFocus())
        setFocus(Qt::OtherFocusReason);
}

bool DBGrid::isValueError(const store::Error& error)
{
    return error.number() == store::errDataConversion || error.number() == store::errFieldTooSmall;
}

void DBGrid::reportError(const store::Error& error)
{
    const bool conversion = isValueError(error);
    const QString prompt = conversion
                               ? toolkit::Tekstit::tr("Tätä ei voi tallentaa tähän ruutuun.\r\n") + error.description()
                               : toolkit::Tekstit::tr("Muutosta ei voitu tallentaa.\r\n") + error.description();
    msgBox(prompt, conversion ? mbExclamation : mbCritical, programTitle());
}

DBGrid::Committed DBGrid::commitEditor()
{
    Committed result;
    if (!isEditing() || m_cycle)
        return result;
    const QPersistentModelIndex cell = m_editIndex;
    const QString typed = m_editor->text();
    if (!cell.isValid() || typed == m_editorInitial) {
        closeOpenEditor();
        return result;
    }

    m_cycle = std::make_unique<Cycle>(Cycle{cell, typed, QPersistentModelIndex()});
    struct EndCycle {
        DBGrid* grid;
        ~EndCycle() { grid->m_cycle.reset(); }
    } endCycle{this};

    result.outcome = Outcome::Refused;
    bool reported = false;
    for (int round = 0;; ++round) {
        // Through the model; the first text is the editor's, as the
        // delegate commits it, the next ones the handler's.
        const bool stored = round == 0 ? (m_delegate->setModelData(m_editor, m_model, cell), !m_model->lastError())
                                       : m_model->setData(cell, m_cycle->text, Qt::EditRole);
        if (stored) {
            result.outcome = Outcome::Stored;
            break;
        }
        {
            const store::Error e = *m_model->lastError();
            // A file that refuses the save (a full disk, say) is no data
            // error of the cell: no handler's text would store either.
            if (round >= maxErrorRounds || !isValueError(e)) {
                // The handler's texts do not store either (a full disk, say).
                reportError(e);
                reported = true;
                break;
            }
            std::int16_t response = 1;
            raiseError(toInt16(e.number()), response);
            if (!cell.isValid() || !m_cycle)
                break; // the rows changed under the handler
            if (response != 0) {
                reportError(e);
                reported = true;
                break;
            }
        }
    }
    if (reported && m_cycle && cell.isValid() && m_editor && m_editIndex == cell) {
        // Nothing typed is thrown away: the editor stays on the cell with the
        // text, for another try or Escape, and the pointer stays with it.
        m_editor->setText(m_cycle->text);
        return result;
    }
    if (m_cycle)
        result.redirect = m_cycle->redirect;
    closeOpenEditor();
    if (result.outcome != Outcome::Stored && cell.isValid())
        update(cell);
    return result;
}

DBGrid::Committed DBGrid::commitAndFollow()
{
    const Committed result = commitEditor();
    if (result.redirect.isValid())
        m_selection->setCurrentIndex(result.redirect, QItemSelectionModel::NoUpdate);
    return result;
}

void DBGrid::storePendingEdit()
{
    commitAndFollow();
}

// Runs before every change of the current cell. Stores an open editor while
// its cell is still current; false keeps the cell pointer where it is, and
// moveTo may be changed to where the data error handler sent it.
bool DBGrid::beforeMove(const QModelIndex& target, QModelIndex& moveTo)
{
    if (m_cycle) {
        // A move asked for during the data error happens once it is over.
        m_cycle->redirect = target;
        return false;
    }
    if (m_resetting || !isEditing())
        return true;
    const Committed result = commitEditor();
    if (result.redirect.isValid()) {
        moveTo = result.redirect;
        return moveTo != currentIndex();
    }
    return result.outcome != Outcome::Refused;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Past QTableView's own, which tells assistive technology a child by
    // Qt's count of the columns, hidden ones included: the grid's interface
    // counts only the visible columns.
    QAbstractItemView::currentChanged(current, previous);
    detail::gridFocusMoved(this, current);
    // A screen reader reads the row the pointer lands on, and no column:
    // where it landed is said after the row.
    if (!m_resetting && previous.isValid() && previous.row() != current.row())
        sayPlace(current);
    m_model->rowMarkChanged(previous.row(), current.row());
    if (previous.isValid())
        update(previous);
    if (m_resetting || !current.isValid())
        return;
    const int lastRow = m_lastRow;
    const int lastCol = m_lastCol;
    m_lastRow = current.row();
    m_lastCol = current.column();
    if (lastRow != m_lastRow || lastCol != m_lastCol)
        raiseRowColChange(lastRow, lastCol);
}

} // namespace toolkit
