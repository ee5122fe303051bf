// SPDX-License-Identifier: GPL-3.0-or-later
#include "bmp.h"

#include <QFile>

#include <cstdint>
#include <vector>

namespace artgen
{
namespace
{

// Serialises a picture into a little-endian byte vector that is then written to disk in one go,
// and reads back the few header fields that describe such a file. The put helpers only append, so
// the order of calls in the writer is the file layout itself. The reader works the other way,
// taking fields at fixed offsets within the first 54 bytes.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

uint32_t get32(const QByteArray& b, int at)
{
    // The step through uint8_t matters: plain char may be signed, and a byte like 0xff would then
    // fill the higher bits with ones.
    auto u = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])); };
    return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}

} // namespace

bool writeBmp24(const QString& path, const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    const uint32_t w = static_cast<uint32_t>(rgb.width());
    const uint32_t h = static_cast<uint32_t>(rgb.height());
    // Rows are padded to a multiple of four bytes: w = 5 gives 15 colour bytes, and (15 + 3) & ~3
    // = 16 leaves one byte of padding.
    const uint32_t stride = (w * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * h;
    const uint32_t headers = 14 + 40;

    std::vector<uint8_t> out;
    out.reserve(headers + imageSize);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    put32(out, headers + imageSize);
    put32(out, 0);
    put32(out, headers);
    // BITMAPINFOHEADER
    put32(out, 40);
    put32(out, w);
    put32(out, h); // positive: rows are stored bottom-up
    put16(out, 1); // planes
    put16(out, 24);
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 3780); // 96 dots per inch, in dots per metre
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);

    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (uint32_t x = 0; x < w; ++x) {
            out.push_back(static_cast<uint8_t>(qBlue(line[x])));
            out.push_back(static_cast<uint8_t>(qGreen(line[x])));
            out.push_back(static_cast<uint8_t>(qRed(line[x])));
        }
        for (uint32_t pad = w * 3; pad < stride; ++pad)
            out.push_back(0);
    }

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto size = static_cast<qint64>(out.size());
    return f.write(reinterpret_cast<const char*>(out.data()), size) == size;
}

BmpHeader readBmpHeader(const QString& path)
{
    BmpHeader h;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return h;
    const QByteArray b = f.read(54);
    // Failing here returns the defaults, so compression stays -1 as well.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || get32(b, 14) < 40)
        return h;
    // The signed cast keeps a negative height, which marks rows stored from the top down.
    h.width = static_cast<int32_t>(get32(b, 18));
    h.height = static_cast<int32_t>(get32(b, 22));
    // The bit count is a 16-bit field; the mask removes the low half of the compression field
    // behind it.
    h.bitCount = static_cast<int>(get32(b, 28) & 0xffff);
    h.compression = static_cast<int>(get32(b, 30));
    return h;
}

} // namespace artgen
