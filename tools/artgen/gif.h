// SPDX-License-Identifier: GPL-3.0-or-later
// A GIF89a writer: colour quantisation to at most 256 colours and LZW compression.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace artgen
{

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;   // 1..256 opaque colours
    std::vector<uint8_t> pixels; // width * height palette indices, row by row from the top
};

// Chooses at most maxColours colours by median cut over the image's colours, refines them with a few
// rounds of k-means, and maps every pixel to its nearest colour. ditherLevels > 0 adds an 8x8 ordered
// (Bayer) dither of that many levels peak to peak before the mapping, so soft gradients show no bands.
IndexedImage quantise(const QImage& img, int maxColours = 256, int ditherLevels = 0);

// The variable-length-code LZW stream of a GIF image (without the minimum code size byte and without
// the sub-block framing): a clear code first, a clear code whenever the 4096-entry table is full,
// the end-of-information code last.
QByteArray lzwEncode(const std::vector<uint8_t>& indices, int minCodeSize);

// A complete single-image GIF89a file with a global colour table.
QByteArray encodeGif(const IndexedImage& img);

bool writeGif(const QString& path, const IndexedImage& img);

} // namespace artgen
