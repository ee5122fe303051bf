// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/twips.h"

#include <QWidget>

#include <cmath>

namespace toolkit
{

// Converts between twips and whole pixels for placing widgets; px rounds, so a trip back may
// differ: 100 twips become 7 pixels, which are 105 twips.
int px(double value)
{
    return static_cast<int>(std::lround(value / twipsPerPixel));
}

double twips(int pixels)
{
    return static_cast<double>(pixels) * twipsPerPixel;
}

QRect pxRect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

void placeTwips(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(pxRect(left, top, width, height));
}

} // namespace toolkit
