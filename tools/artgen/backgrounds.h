// SPDX-License-Identifier: GPL-3.0-or-later
// The six background pictures of the timetable window, 640 x 450 pixels.
#pragma once

#include <QImage>

namespace artgen
{

constexpr int kBackgroundWidth = 640;
constexpr int kBackgroundHeight = 450;

// number 1..6: 1 sky with clouds, 2 meadow, 3 sunset, 4 sea, 5 night sky, 6 school doodles.
QImage drawBackground(int number);

} // namespace artgen
