// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where the toolkit makes what a control shows of a text that
// comes from the file or from typing. Every such text is shown as plain
// text: labels, list entries, captions and the grid are plain text controls
// of their own, and tooltips go through plainToolTip.
//
// The text a control shows of a stored text: up to its first NUL. Nobody
// types a NUL; what follows one came from elsewhere, and the window system
// would cut the caption there anyway while the list showed it all.
#include <QString>
#include <QTextDocument>

namespace toolkit
{

inline QString shownText(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// A tooltip that shows a text exactly as it was typed. Qt takes a tooltip
// that looks like HTML for rich text, and rich text loads what it names
// (an <img src=...> opens that file: a FIFO would hold the program, a
// device fill its memory). So the text goes in as escaped rich text of its
// own, with its lines kept.
inline QString plainToolTip(const QString& text)
{
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(shownText(text), Qt::WhiteSpaceNormal);
}

} // namespace toolkit
