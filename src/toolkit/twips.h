// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions and sizes of the windows are twips (1/1440 inch); the screen has
// 96 logical pixels an inch, so a pixel is 15 twips. This is the only place
// where the two meet.
#include <QRect>

class QWidget;

namespace toolkit
{

constexpr int twipsPerPixel = 15;

// Twips to logical pixels, to the nearest pixel (a half rounds away from zero).
int px(double twips);

// Logical pixels to twips.
double twips(int px);

// A rectangle given in twips, in pixels.
QRect pxRect(double left, double top, double width, double height);

// Places a child control by its left, top, width and height in twips,
// relative to its parent's client area.
void placeTwips(QWidget* widget, double left, double top, double width, double height);

} // namespace toolkit
