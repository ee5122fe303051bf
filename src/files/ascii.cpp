// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ascii.h"

namespace files
{

// Cuts text at blanks and tests it for keywords and digits without changing it. The splitter lets
// skipBlanks find the start of a word, then scans on to the next blank.
QStringList splitAtBlanks(QStringView text)
{
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        i = skipBlanks(text, i);
        qsizetype end = i;
        while (end < n && !isBlank(text[end]))
            ++end;
        // Blanks at the end of the text leave end equal to i, so they add no empty word.
        if (end > i)
            words << text.sliced(i, end - i).toString();
        i = end;
    }
    return words;
}

qsizetype skipBlanks(QStringView text, qsizetype from)
{
    while (from < text.size() && isBlank(text[from]))
        ++from;
    return from;
}

bool keywordAt(QStringView text, qsizetype at, QLatin1StringView keyword)
{
    // Subtracting keeps a large at from overflowing. With 5 characters and at 3, 2 remain, too few
    // for a keyword of 3.
    if (at < 0 || text.size() - at < keyword.size())
        return false;
    for (qsizetype k = 0; k < keyword.size(); ++k) {
        const char16_t upper = static_cast<unsigned char>(keyword[k].toLatin1());
        const char16_t c = text[at + k].unicode();
        const bool same = c == upper || c == upper + (u'a' - u'A') || (upper == u'S' && c == u'\u017f') ||
                          (upper == u'K' && c == u'\u212a');
        if (!same)
            return false;
    }
    return true;
}

bool digitsOnly(QStringView text, qsizetype least, qsizetype most)
{
    if (text.size() < least || text.size() > most)
        return false;
    for (const QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

} // namespace files
