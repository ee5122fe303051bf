// SPDX-License-Identifier: GPL-3.0-or-later
// Uncompressed 24-bit Windows bitmaps, the format the program loads its pictures from.
#pragma once

#include <QImage>
#include <QString>

namespace artgen
{

// Writes img as a bottom-up 24-bit BI_RGB bitmap (alpha is dropped). Returns false on an I/O error.
bool writeBmp24(const QString& path, const QImage& img);

// Reads the header of a bitmap file; bitCount is 0 when the file is no bitmap.
struct BmpHeader {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int compression = -1;
};
BmpHeader readBmpHeader(const QString& path);

} // namespace artgen
