// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar pictures (16 x 16, silver where transparent; those the toolbars
// show also at 24 x 24 with alpha) and the window icon.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

#include <vector>

namespace artgen
{

// The colour the program treats as transparent in toolbar pictures.
constexpr QRgb kSilver = 0xffc0c0c0;

struct IconInfo {
    int index;    // 1-based position in the toolbars' image list
    QString key;  // the button key; empty for the two pictures no button uses
    QString name; // the key, or blank<index> where there is none
    QString fileName() const { return QStringLiteral("%1-%2.bmp").arg(index, 2, 10, QLatin1Char('0')).arg(name); }
    // The picture at twice the size, for screens of two device pixels a pixel.
    QString fileName2x() const { return QStringLiteral("%1-%2@2x.bmp").arg(index, 2, 10, QLatin1Char('0')).arg(name); }
    // The picture drawn for a toolbar button of 24 x 24, and at 48 x 48.
    QString fileName24() const { return QStringLiteral("%1-%2-24.png").arg(index, 2, 10, QLatin1Char('0')).arg(name); }
    QString fileName24x2() const
    {
        return QStringLiteral("%1-%2-24@2x.png").arg(index, 2, 10, QLatin1Char('0')).arg(name);
    }
};

const std::vector<IconInfo>& iconTable();

// Draws picture number index (1..29). The miniatures 4..9 are made from the given backgrounds.
QImage drawIcon(int index, const std::vector<QImage>& backgrounds);

// Picture number index at 32 x 32, for twice the device pixels: the pixel
// pictures enlarged by the Scale2x rule (edges stay sharp, diagonals lose
// their steps, no colour is added, so silver stays exactly silver; the thin
// letters A and B are doubled pixel for pixel), the miniatures drawn anew
// from their backgrounds at 28 x 20.
QImage drawIcon2x(int index, const std::vector<QImage>& backgrounds);

// Whether picture number index is shown on a toolbar button, and so also
// drawn for the button's size (icons24.cpp).
bool hasLargeIcon(int index);
// That picture at 24 x 24 (scale 1) or 48 x 48 (scale 2), with alpha.
QImage drawLargeIcon(int index, const std::vector<QImage>& backgrounds, int scale);

// Pixel (tx, ty) of a background shrunk to w x h: the box of the picture's
// pixels under it averaged (the same on every machine), with a little more
// colour than the average, so that a tiny picture reads at a glance.
QColor miniaturePixel(const QImage& src, int tx, int ty, int w, int h);

// The window icon, a timetable sheet and a pencil, drawn on a 64 x 64 canvas.
void paintWindowIcon(QPainter& p);
// The window icon as a picture of size x size with alpha (64 in the program,
// 64 and 128 in the icon theme).
QImage drawWindowIcon(int size = 64);
// The same drawing as an SVG document, for the icon theme's scalable size.
QByteArray windowIconSvg();

} // namespace artgen
