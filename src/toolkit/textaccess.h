// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text fields for assistive technology (textaccess.cpp): every line edit
// and text edit of the program, Qt's own inside its dialogs too, answers a
// screen reader's questions about characters, words, sentences, lines and
// paragraphs from item boundaries worked out once per question, in a number
// of steps bounded by the length of the text.
#include <QAccessible>
#include <QList>
#include <QString>

namespace toolkit::detail
{

// The factory's part for the text fields; nullptr for other objects.
QAccessibleInterface* textAccess(const QString& className, QObject* object);

// The positions where the items of one kind begin, ascending, with 0 first
// and the text's length last (so an empty text gives {0}). Lines are the
// given line starts (the text's visual lines), or the whole text when none
// are given; paragraphs end after each line break.
QList<int> textBoundaries(const QString& text, QAccessible::TextBoundaryType type, const QList<int>& lineStarts = {});

// Which item an offset asks for: at it, the one before it or the one after
// it. The offset is already in 0..length; the result is [start, end), and
// start == end for no item. At the end of the text a character is no item,
// while a word, sentence, line or paragraph is the last one (the caret at
// the end of a typed word stands in that word).
enum class TextItem { At, Before, After };
void textItem(const QList<int>& boundaries, QAccessible::TextBoundaryType type, int offset, TextItem which, int* start,
              int* end);

} // namespace toolkit::detail
