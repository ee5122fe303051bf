// SPDX-License-Identifier: GPL-3.0-or-later
// The text fields for assistive technology.
//
// Qt's own answer to "the word at this offset" walks a QTextBoundaryFinder
// until it reports a position beyond the text, but at the end of the text
// the finder reports -1, and the walk never ends: a screen reader asking
// for the word at the caret after Ctrl+Left, or at the end of a typed text,
// held the program for good. Here each question first lists the item
// boundaries of the whole text, in a loop that stops as soon as the finder
// stops moving forward, and then picks the item from that list.
#include "toolkit/textaccess.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace toolkit::detail
{

namespace
{

// Every boundary of the finder's kind after 0, in order; only those the
// filter keeps. The finder moves forward or the loop ends.
template <typename Keep>
void collect(QTextBoundaryFinder::BoundaryType kind, const QString& text, QList<int>& out, Keep keep)
{
    QTextBoundaryFinder finder(kind, text);
    if (!finder.isValid())
        return;
    int last = 0;
    for (qsizetype steps = 0; steps <= text.size(); ++steps) {
        const qsizetype next = finder.toNextBoundary();
        if (next <= last || next > text.size())
            break;
        last = int(next);
        if (keep(finder.boundaryReasons()))
            out.append(last);
    }
}

} // namespace

QList<int> textBoundaries(const QString& text, QAccessible::TextBoundaryType type, const QList<int>& lineStarts)
{
    const int length = int(text.size());
    QList<int> out{0};
    if (length == 0)
        return out;
    switch (type) {
    case QAccessible::CharBoundary: collect(QTextBoundaryFinder::Grapheme, text, out, [](auto) { return true; }); break;
    case QAccessible::WordBoundary:
        // A word, or the run of blanks and marks between two words.
        collect(QTextBoundaryFinder::Word, text, out, [](QTextBoundaryFinder::BoundaryReasons r) {
            return bool(r & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
        });
        break;
    case QAccessible::SentenceBoundary:
        collect(QTextBoundaryFinder::Sentence, text, out, [](auto) { return true; });
        break;
    case QAccessible::LineBoundary:
        for (int start : lineStarts) {
            if (start > out.last() && start < length)
                out.append(start);
        }
        break;
    case QAccessible::ParagraphBoundary:
        for (int i = 0; i < length - 1; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                out.append(i + 1);
        }
        break;
    case QAccessible::NoBoundary: break;
    }
    if (out.last() != length)
        out.append(length);
    return out;
}

void textItem(const QList<int>& b, QAccessible::TextBoundaryType type, int offset, TextItem which, int* start, int* end)
{
    const int length = b.last();
    const int items = int(b.size()) - 1;
    // The item that holds the offset; at the end of the text the place
    // after the last item, which only a character keeps.
    int at = int(std::upper_bound(b.begin(), b.end(), offset) - b.begin()) - 1;
    if (offset >= length)
        at = type == QAccessible::CharBoundary ? items : items - 1;
    int k = at;
    if (which == TextItem::Before)
        k = at - 1;
    else if (which == TextItem::After)
        k = at + 1;
    if (k < 0) {
        *start = *end = 0;
    } else if (k >= items) {
        *start = *end = length;
    } else {
        *start = b.at(k);
        *end = b.at(k + 1);
    }
}

namespace
{

// What every text field shares; the kinds of widget below say how their text,
// caret, selection and geometry are reached.
class TextFieldAccess : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    // A text browser (the help) is a document to read, a field one to type in.
    TextFieldAccess(QWidget* w)
        : QAccessibleWidget(w, qobject_cast<QTextBrowser*>(w) ? QAccessible::Document : QAccessible::EditableText)
    {
    }

    virtual QString fullText() const = 0;
    virtual bool readOnly() const = 0;
    virtual bool hidden() const { return false; } // a password
    virtual bool multiLine() const = 0;
    virtual QList<int> lineStarts() const { return {}; }
    virtual QRect localCharacterRect(int offset) const = 0;
    virtual int localOffsetAt(QPoint point) const = 0;
    virtual void select(int start, int end) = 0; // start == end moves the caret
    virtual void selectionRange(int* start, int* end) const = 0;
    virtual void replace(int start, int end, const QString& text) = 0;

    // QAccessibleInterface
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !readOnly();
        s.readOnly = readOnly();
        s.multiLine = multiLine();
        s.passwordEdit = hidden();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value || readOnly())
            return;
        replace(0, int(fullText().size()), text);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !readOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        int s = 0, e = 0;
        selectionRange(&s, &e);
        if (s != e) {
            *startOffset = s;
            *endOffset = e;
        }
    }
    int selectionCount() const override
    {
        int s = 0, e = 0;
        selectionRange(&s, &e);
        return s != e ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            select(cursorPosition(), cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int n = characterCount();
        select(std::clamp(startOffset, 0, n), std::clamp(endOffset, 0, n));
    }
    void setCursorPosition(int position) override
    {
        const int p = std::clamp(position, 0, characterCount());
        select(p, p);
    }
    QString text(int startOffset, int endOffset) const override
    {
        const QString t = shown();
        const int s = std::clamp(startOffset, 0, int(t.size()));
        const int e = std::clamp(endOffset < 0 ? int(t.size()) : endOffset, s, int(t.size()));
        return t.mid(s, e - s);
    }
    int characterCount() const override { return int(fullText().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = localCharacterRect(std::clamp(offset, 0, characterCount()));
        return r.isValid() ? QRect(widget()->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = widget()->mapFromGlobal(point);
        if (!widget()->rect().contains(local))
            return -1;
        return std::clamp(localOffsetAt(local), 0, characterCount());
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Moving the caret to each end brings the text into view.
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }
    // The fields have no attributes of their own: one run over the whole
    // text. A screen reader reads a line run by run (each in its language),
    // so an empty run at each offset had it drop the last character
    // ("Matikk" for Matikka, "83" for 830).
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int n = characterCount();
        if (offset < -2 || offset > n) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = n;
        return QString();
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return item(offset, type, TextItem::Before, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return item(offset, type, TextItem::After, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return item(offset, type, TextItem::At, startOffset, endOffset);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { edit(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { edit(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit(startOffset, endOffset, text);
    }

private:
    // What the field shows: a password is read as nothing.
    QString shown() const { return hidden() ? QString() : fullText(); }

    QString item(int offset, QAccessible::TextBoundaryType type, TextItem which, int* startOffset, int* endOffset) const
    {
        const QString t = shown();
        const int length = int(t.size());
        if (offset == -2) // by convention, the caret
            offset = cursorPosition();
        else if (offset == -1) // by convention, the end
            offset = length;
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        textItem(boundaries(t, type), type, offset, which, startOffset, endOffset);
        return t.mid(*startOffset, *endOffset - *startOffset);
    }

    // A screen reader asks about one text many times over (each word as the
    // caret moves): the boundaries are kept until the text or its lines
    // change.
    const QList<int>& boundaries(const QString& t, QAccessible::TextBoundaryType type) const
    {
        Cached& c = m_cache[std::clamp(int(type), 0, int(std::size(m_cache)) - 1)];
        const QList<int> lines = type == QAccessible::LineBoundary ? lineStarts() : QList<int>();
        if (!c.valid || c.type != type || c.text != t || c.lines != lines) {
            c.b = textBoundaries(t, type, lines);
            c.text = t;
            c.lines = lines;
            c.type = type;
            c.valid = true;
        }
        return c.b;
    }

    struct Cached {
        bool valid = false;
        QAccessible::TextBoundaryType type = QAccessible::NoBoundary;
        QString text;
        QList<int> lines;
        QList<int> b;
    };
    mutable Cached m_cache[7];

    void edit(int startOffset, int endOffset, const QString& text)
    {
        if (readOnly())
            return;
        const int n = characterCount();
        const int s = std::clamp(startOffset, 0, n);
        replace(s, std::clamp(endOffset, s, n), text);
    }
};

class LineEditAccess : public TextFieldAccess
{
public:
    explicit LineEditAccess(QLineEdit* e) : TextFieldAccess(e) {}
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    QString fullText() const override { return edit()->text(); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    bool hidden() const override { return edit()->echoMode() != QLineEdit::Normal; }
    bool multiLine() const override { return false; }
    int cursorPosition() const override { return edit()->cursorPosition(); }

    QRect localCharacterRect(int offset) const override
    {
        // The text's place inside the frame as the style lays it out; a
        // text scrolled sideways is not followed, which leaves the rectangle
        // an estimate for a long text.
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.lineWidth = edit()->hasFrame() ? edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        QRect area = edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit());
        area = area.marginsRemoved(edit()->textMargins());
        const QString t = edit()->text();
        const QFontMetrics fm = edit()->fontMetrics();
        const int x = fm.horizontalAdvance(t.left(offset));
        const int w = offset < t.size() ? fm.horizontalAdvance(t.mid(offset, 1)) : 1;
        const int y = area.top() + (area.height() - fm.height()) / 2;
        return QRect(area.left() + x, y, std::max(1, w), fm.height());
    }
    int localOffsetAt(QPoint point) const override { return edit()->cursorPositionAt(point); }

    void select(int start, int end) override
    {
        if (start == end)
            edit()->setCursorPosition(start);
        else
            edit()->setSelection(start, end - start);
    }
    void selectionRange(int* start, int* end) const override
    {
        if (edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        } else {
            *start = *end = edit()->cursorPosition();
        }
    }
    void replace(int start, int end, const QString& text) override
    {
        // Through the field's own editing, so that its length limit,
        // validator and undo apply as to typed text.
        if (start == end)
            edit()->setCursorPosition(start);
        else
            edit()->setSelection(start, end - start);
        edit()->insert(text);
    }
};

// A rich or plain text edit: both have a document, a text cursor and the
// same geometry functions, with no common base class.
template <typename Edit>
class TextEditAccess : public TextFieldAccess
{
public:
    explicit TextEditAccess(Edit* e) : TextFieldAccess(e)
    {
        m_changed = QObject::connect(e, &Edit::textChanged, e, [this] { m_stale = true; });
    }
    ~TextEditAccess() override { QObject::disconnect(m_changed); }
    Edit* edit() const { return static_cast<Edit*>(widget()); }

    // The plain text, made again only when the document changed.
    QString fullText() const override
    {
        const QTextDocument* doc = edit()->document();
        if (m_stale || doc != m_document) {
            m_text = doc->toPlainText();
            m_document = doc;
            m_stale = false;
        }
        return m_text;
    }
    bool readOnly() const override { return edit()->isReadOnly(); }
    bool multiLine() const override { return true; }
    int cursorPosition() const override { return edit()->textCursor().position(); }

    // The visual lines, as the document is laid out in the window.
    QList<int> lineStarts() const override
    {
        QList<int> starts;
        const QTextDocument* doc = edit()->document();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (!layout || layout->lineCount() == 0) {
                starts.append(block.position());
                continue;
            }
            for (int i = 0; i < layout->lineCount(); ++i)
                starts.append(block.position() + layout->lineAt(i).textStart());
        }
        return starts;
    }

    QRect localCharacterRect(int offset) const override
    {
        QTextCursor c(edit()->document());
        c.setPosition(offset);
        QRect r = edit()->cursorRect(c);
        const QString t = fullText();
        const QFontMetrics fm(c.charFormat().font());
        if (offset < t.size())
            r.setWidth(std::max(1, fm.horizontalAdvance(t.at(offset))));
        return QRect(edit()->viewport()->mapTo(edit(), r.topLeft()), r.size());
    }
    int localOffsetAt(QPoint point) const override
    {
        return edit()->cursorForPosition(edit()->viewport()->mapFrom(edit(), point)).position();
    }

    void select(int start, int end) override
    {
        QTextCursor c = edit()->textCursor();
        c.setPosition(start);
        if (end != start)
            c.setPosition(end, QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }
    void selectionRange(int* start, int* end) const override
    {
        const QTextCursor c = edit()->textCursor();
        *start = c.selectionStart();
        *end = c.selectionEnd();
    }
    void replace(int start, int end, const QString& text) override
    {
        QTextCursor c = edit()->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.insertText(text);
        edit()->setTextCursor(c);
    }

private:
    QMetaObject::Connection m_changed;
    mutable QPointer<const QTextDocument> m_document;
    mutable bool m_stale = true;
    mutable QString m_text;
};

} // namespace

QAccessibleInterface* textAccess(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(object))
        return new LineEditAccess(e);
    if (auto* e = qobject_cast<QTextEdit*>(object))
        return new TextEditAccess<QTextEdit>(e);
    if (auto* e = qobject_cast<QPlainTextEdit*>(object))
        return new TextEditAccess<QPlainTextEdit>(e);
    return nullptr;
}

} // namespace toolkit::detail
