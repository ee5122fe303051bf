// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours that stay readable in whatever palette the desktop gives: light,
// dark or high contrast. Contrast ratios are those of WCAG 2.1 (text wants
// 4.5:1, a mark such as the current cell's 3:1 against what is around it).
#include <QColor>
#include <QPalette>

class QWidget;

namespace toolkit
{

double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever stands out more from the background.
QColor readableTextOn(const QColor& background);

// Whether a palette's text ground is dark (a dark or a high-contrast theme).
bool isDarkBase(const QPalette& palette);

// The palette's highlight, darkened or lightened as far as needed so that
// it stands out from the base by 3:1 and its text (black or white) from it
// by 7:1 (so that the soft edges of small letters keep 4.5:1).
struct Highlight {
    QColor fill;
    QColor text;
};
Highlight readableHighlight(const QPalette& palette);

// The colour, darkened or lightened (its hue kept) as far as needed to stand
// out from the ground by the given ratio; black or white where no shade of
// it does.
QColor standingOut(const QColor& colour, const QColor& ground, double ratio);

// The colour a share of the way from one colour to another (0 the first,
// 1 the second).
QColor blended(const QColor& from, const QColor& to, double share);

// Gives the widget the readable highlight of the application's palette, now
// and whenever the application's palette changes (a theme switched while
// the program runs), also while the widget does not have the focus.
void keepReadableHighlight(QWidget* widget);

} // namespace toolkit
