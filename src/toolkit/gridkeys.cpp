// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's one key filter: character codes for the key-press event, the
// keys of browsing and editing, and moving between cells.
#include "toolkit/grid.h"
#include "toolkit/tekstit.h"

#include "toolkit/gridmodel.h"
#include "toolkit/gridselection.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace toolkit
{

namespace
{

// The character code of a key meant for the key-press event, or nothing for
// keys that carry no character. Ctrl with a letter is its control code, as
// the X window system gives it, also where the platform gave the letter.
std::optional<char16_t> characterCode(const QKeyEvent& e)
{
    const int key = e.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return std::nullopt;
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = e.text();
    if (mods & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<char16_t>(key - Qt::Key_A + 1);
        if (!text.isEmpty() && text.at(0).unicode() < 32)
            return text.at(0).unicode();
        return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    return text.at(0).unicode();
}

// The key press that types the character with the given code.
struct Stroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Stroke strokeFor(char16_t code)
{
    const QChar c(code);
    switch (code) {
    case 8: return {Qt::Key_Backspace, Qt::NoModifier, QString(c)};
    case 9: return {Qt::Key_Tab, Qt::NoModifier, QString(c)};
    case 13: return {Qt::Key_Return, Qt::NoModifier, QString(c)};
    case 27: return {Qt::Key_Escape, Qt::NoModifier, QString(c)};
    case 127: return {Qt::Key_Delete, Qt::NoModifier, QString(c)};
    default: break;
    }
    if (code >= 1 && code <= 26)
        return {Qt::Key_A + code - 1, Qt::ControlModifier, QString(c)};
    return {static_cast<int>(c.toUpper().unicode()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)};
}

} // namespace

// ---------------------------------------------------------------------------
// DBGrid: keys

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    processKey(event);
}

// The one filter of character keys: at the grid and at its editor alike.
void DBGrid::processKey(QKeyEvent* event)
{
    std::optional<QKeyEvent> replacement;
    QKeyEvent* key = event;
    if (const std::optional<char16_t> ch = characterCode(*event)) {
        const auto original = static_cast<std::int16_t>(*ch);
        std::int16_t code = original;
        raiseKeyPress(code);
        if (code == 0) {
            event->accept();
            return;
        }
        if (code != original) {
            const Stroke s = strokeFor(static_cast<char16_t>(code));
            replacement.emplace(QEvent::KeyPress, s.key, s.modifiers, s.text, event->isAutoRepeat());
            key = &*replacement;
        }
    }
    if (isEditing())
        editingKey(key, event);
    else
        browsingKey(key, event);
}

void DBGrid::editingKey(QKeyEvent* key, QKeyEvent* original)
{
    original->accept();
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    switch (key->key()) {
    case Qt::Key_Escape:
        closeOpenEditor(); // the cell shows its stored value again
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: commitAndFollow(); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            break;
        if (commitAndFollow().outcome != Outcome::Refused)
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: navigate(key->key(), mods); return;
    case Qt::Key_Left:
        if (plain && !m_editor->hasSelectedText() && m_editor->cursorPosition() == 0) {
            navigate(key->key(), mods);
            return;
        }
        break;
    case Qt::Key_Right:
        if (plain && !m_editor->hasSelectedText() && m_editor->cursorPosition() == m_editor->text().size()) {
            navigate(key->key(), mods);
            return;
        }
        break;
    default: break;
    }
    // Pasting an empty clipboard over selected text would only erase it.
    if (characterCode(*key) == char16_t(22) && QGuiApplication::clipboard()->text().isEmpty())
        return;
    deliverToEditor(key, original);
}

void DBGrid::browsingCharacter(char16_t ch, QKeyEvent* key, QKeyEvent* original)
{
    const QModelIndex current = currentIndex();
    original->accept();
    switch (ch) {
    case 27: // nothing to cancel: the window may have it
        original->ignore();
        return;
    case 13: return;
    case 3: // Ctrl+C copies the cell
        if (current.isValid()) {
            QGuiApplication::clipboard()->setText(displayText(current));
            if (onSaid)
                onSaid(Tekstit::tr("Kopioitu."));
        }
        return;
    case 24: // Ctrl+X copies the cell and empties it, stored on leaving
        if (current.isValid()) {
            QGuiApplication::clipboard()->setText(displayText(current));
            if (openEditor())
                m_editor->clear();
            if (onSaid)
                onSaid(Tekstit::tr("Leikattu."));
        }
        return;
    case 22: // Ctrl+V puts the clipboard in place of the cell's text
        // An empty clipboard has nothing to put there: the cell stays, and
        // a listener hears why nothing happened.
        if (QGuiApplication::clipboard()->text().isEmpty()) {
            if (onSaid)
                onSaid(Tekstit::tr("Leikepöydällä ei ole tekstiä."));
            return;
        }
        if (openEditor()) {
            m_editor->selectAll();
            m_editor->paste();
        }
        return;
    default: break;
    }
    if (ch < 32 && ch != 8) {
        original->ignore();
        return;
    }
    // Typing on a selected cell starts an edit with that character.
    if (openEditor())
        deliverToEditor(key, original);
}

void DBGrid::browsingKey(QKeyEvent* key, QKeyEvent* original)
{
    if (const std::optional<char16_t> ch = characterCode(*key)) {
        browsingCharacter(*ch, key, original);
        return;
    }
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        original->accept();
        navigate(key->key(), key->modifiers());
        return;
    case Qt::Key_F2:
        original->accept();
        openEditor();
        return;
    case Qt::Key_Delete:
        // Empties the cell as Backspace does, stored on leaving it.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            break;
        original->accept();
        if (openEditor())
            m_editor->clear();
        return;
    case Qt::Key_F10:
        if (key->modifiers() != Qt::ShiftModifier)
            break;
        [[fallthrough]];
    case Qt::Key_Menu:
        if (!m_contextMenu)
            break;
        original->accept();
        openContextMenu(QPoint(), true);
        return;
    default: break;
    }
    QTableView::keyPressEvent(key);
    original->setAccepted(key->isAccepted());
}

void DBGrid::deliverToEditor(QKeyEvent* key, QKeyEvent* original)
{
    QPointer<QLineEdit> editor = m_editor;
    if (!editor->hasFocus())
        editor->setFocus(Qt::OtherFocusReason);
    key->accept();
    // Straight to the editor: the key has been through the filter once.
    static_cast<QObject*>(editor.data())->event(key);
    original->accept();
    // What the editor does not take goes on to the window, as it would have.
    if (!key->isAccepted() && parentWidget())
        QCoreApplication::sendEvent(parentWidget(), key);
}

QModelIndex DBGrid::neighbour(int key, Qt::KeyboardModifiers modifiers)
{
    const int rows = m_model->rowCount();
    const int cols = m_model->columnCount();
    QModelIndex cur = currentIndex();
    if (rows == 0 || cols == 0)
        return QModelIndex();
    if (!cur.isValid()) {
        int c = 0;
        while (c < cols && isColumnHidden(c))
            ++c;
        return c < cols ? m_model->index(0, c) : QModelIndex();
    }
    int r = cur.row();
    int c = cur.column();
    auto nextVisible = [&](int from, int step) {
        for (int i = from + step; i >= 0 && i < cols; i += step)
            if (!isColumnHidden(i))
                return i;
        return from;
    };
    switch (key) {
    case Qt::Key_Up: r = std::max(0, r - 1); break;
    case Qt::Key_Down: r = std::min(rows - 1, r + 1); break;
    case Qt::Key_Left: c = nextVisible(c, -1); break; // no wrap at the ends of a row
    case Qt::Key_Right: c = nextVisible(c, +1); break;
    case Qt::Key_Home:
        c = nextVisible(-1, +1) == -1 ? c : nextVisible(-1, +1);
        if (modifiers & Qt::ControlModifier)
            r = 0;
        break;
    case Qt::Key_End:
        c = nextVisible(cols, -1) == cols ? c : nextVisible(cols, -1);
        if (modifiers & Qt::ControlModifier)
            r = rows - 1;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QModelIndex to = moveCursor(key == Qt::Key_PageUp ? MovePageUp : MovePageDown, modifiers);
        if (to.isValid())
            r = to.row();
        break;
    }
    default: break;
    }
    return m_model->index(r, c);
}

void DBGrid::navigate(int key, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex to = neighbour(key, modifiers);
    if (!to.isValid() || to == currentIndex())
        return;
    m_selection->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
}

} // namespace toolkit
