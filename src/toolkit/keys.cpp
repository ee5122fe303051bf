// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/keys.h"

#include "toolkit/toolkiterror.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <vector>

namespace toolkit
{

namespace
{

// Turns a string into keystrokes and posts them to the control that has the focus. The whole
// string is parsed before the first event is posted, so a malformed "^" cannot leave half the keys
// sent.
struct Stroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

std::vector<Stroke> parse(const QString& keys)
{
    std::vector<Stroke> strokes;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('^')) {
            // The bound is tested first, since a "^" at the end has no next character to read.
            // "^^" fails too.
            if (i + 1 >= keys.size() || !isAsciiLetter(keys.at(i + 1)))
                fail(errInvalidCall, keys);
            const QChar letter = keys.at(++i).toUpper();
            const int offset = letter.unicode() - u'A';
            // "^c" and "^C" give the same stroke: offset 2, so Qt::Key_C with character code 3 as
            // its text.
            strokes.push_back({Qt::Key_A + offset, Qt::ControlModifier, QString(QChar(char16_t(1 + offset)))});
            continue;
        }
        const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        strokes.push_back({static_cast<int>(c.toUpper().unicode()), modifiers, QString(c)});
    }
    return strokes;
}

} // namespace

void sendKeys(const QString& keys)
{
    const std::vector<Stroke> strokes = parse(keys);
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    for (const Stroke& s : strokes) {
        // The event queue owns a posted event and deletes it after delivery.
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, s.key, s.modifiers, s.text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, s.key, s.modifiers, s.text));
    }
}

} // namespace toolkit
