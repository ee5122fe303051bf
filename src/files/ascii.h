// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classes of characters that the program's own formats are written in
// (a field's type, the names of its files, the locale of a database, the
// words of a lesson), for reading them by hand: blanks, digits and the
// letters of keywords are ASCII ones, as in those formats; a no-break space
// or an Arabic digit is none of them.
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace files
{

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

constexpr bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A letter, digit or underscore of ASCII: what may stand beside a keyword
// without ending it.
constexpr bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return isDigit(c) || u == u'_' || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// The text's words: the runs between blanks, none empty.
QStringList splitAtBlanks(QStringView text);

// The position after the run of blanks that starts at `from` (`from` itself
// when there is none).
qsizetype skipBlanks(QStringView text, qsizetype from);

// Whether the keyword (upper case ASCII letters) is at `at` in any case. As
// Unicode folds case, the long s (ſ) is also an s and the Kelvin sign a k.
bool keywordAt(QStringView text, qsizetype at, QLatin1StringView keyword);

// Whether the text is ASCII digits only, `least` to `most` of them.
bool digitsOnly(QStringView text, qsizetype least, qsizetype most);

} // namespace files
