// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace artgen
{
namespace
{

// Reduces a picture to a small palette and packs the resulting indices into a GIF file. quantise
// counts the distinct colours, cuts their list into boxes, averages each box into a palette
// colour, refines the palette and maps the pixels to it. encodeGif takes that palette and those
// indices, derives the code width from the palette size and wraps the output of lzwEncode in
// headers and length-prefixed blocks. Boxes are index ranges into one shared entry list, so a sort
// for one box must stay inside its own range.
struct Entry {
    std::array<int, 3> c; // r, g, b
    uint32_t count;
};

// A half-open range [begin, end) of the entry list. The other three fields mean something only
// after measure has filled them in.
struct Box {
    size_t begin;
    size_t end;
    int axis = 0;
    int range = 0;
    double priority = 0;
};

// Finds the widest channel of a box and how much the box deserves a split. Equal widths go to the
// earlier channel, red before green before blue. A box of 100 pixels with a range of 20 gets
// priority 100 * 20 * 20 = 40000; a box with a single entry gets -1, which marks it as impossible
// to split.
void measure(Box& box, const std::vector<Entry>& entries)
{
    std::array<int, 3> lo{255, 255, 255};
    std::array<int, 3> hi{0, 0, 0};
    double count = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], entries[i].c[a]);
            hi[a] = std::max(hi[a], entries[i].c[a]);
        }
        count += entries[i].count;
    }
    box.axis = 0;
    box.range = -1;
    for (int a = 0; a < 3; ++a) {
        if (hi[a] - lo[a] > box.range) {
            box.range = hi[a] - lo[a];
            box.axis = a;
        }
    }
    // Split first where many pixels share a wide box: that is where the error is largest.
    box.priority = box.end - box.begin > 1 ? count * static_cast<double>(box.range) * box.range : -1;
}

// No square root is taken, because only the order of distances matters. The largest result, 9 *
// 255 * 255 = 585225, fits easily in an int.
int distance2(const std::array<int, 3>& a, QRgb p)
{
    const int dr = a[0] - qRed(p);
    const int dg = a[1] - qGreen(p);
    const int db = a[2] - qBlue(p);
    // Weighted a little towards green, to which the eye is most sensitive.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// A plain scan of the palette. On equal distances the lowest index wins, which keeps the result
// repeatable.
int nearest(const std::array<int, 3>& c, const std::vector<QRgb>& palette)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const int d = distance2(c, palette[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Each value from 0 to 63 occurs once, so over a full 8 x 8 tile the offsets derived from it
// balance out.
constexpr std::array<std::array<int, 8>, 8> kBayer8{{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// Packs codes of changing width, least significant bit first. Between calls at most 7 bits wait in
// m_acc, so even a 12-bit code brings it to 19 bits, well within 32. For example, put(4, 3) and
// put(1, 3) leave 4 | (1 << 3) = 12 waiting as 6 bits.
class BitWriter
{
public:
    void put(int code, int bits)
    {
        m_acc |= static_cast<uint32_t>(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            m_out.append(static_cast<char>(m_acc & 0xff));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        // A last partial byte is filled up with zero bits; when the codes end on a byte boundary
        // nothing is added.
        if (m_bits > 0)
            m_out.append(static_cast<char>(m_acc & 0xff));
        m_acc = 0;
        m_bits = 0;
        return m_out;
    }

private:
    QByteArray m_out;
    uint32_t m_acc = 0;
    int m_bits = 0;
};

void put16(QByteArray& out, int v)
{
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

} // namespace

IndexedImage quantise(const QImage& source, int maxColours, int ditherLevels)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    IndexedImage out;
    out.width = img.width();
    out.height = img.height();

    // Keyed by the colour without its top byte, so the unused alpha bits of the pixel cannot split
    // one colour into two.
    std::unordered_map<uint32_t, uint32_t> histogram;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            ++histogram[line[x] & 0xffffff];
    }
    std::vector<Entry> entries;
    entries.reserve(histogram.size());
    for (const auto& [rgb, count] : histogram)
        entries.push_back({{qRed(rgb), qGreen(rgb), qBlue(rgb)}, count});
    // The hash map's order is not fixed; sorting keeps the output the same from run to run.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.c < b.c; });

    std::vector<QRgb>& palette = out.palette;
    if (static_cast<int>(entries.size()) <= maxColours) {
        for (const Entry& e : entries)
            palette.push_back(qRgb(e.c[0], e.c[1], e.c[2]));
        ditherLevels = 0; // every colour is exact
    } else {
        std::vector<Box> boxes;
        boxes.push_back({0, entries.size()});
        measure(boxes.back(), entries);
        while (static_cast<int>(boxes.size()) < maxColours) {
            auto it = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box& a, const Box& b) { return a.priority < b.priority; });
            if (it->priority < 0)
                break;
            // A copy, because the element it comes from is overwritten by the first half below.
            Box box = *it;
            const int axis = box.axis;
            // The second comparison breaks ties on the full colour, so the order, and with it the
            // cut, does not depend on earlier sorts.
            std::sort(entries.begin() + static_cast<std::ptrdiff_t>(box.begin),
                      entries.begin() + static_cast<std::ptrdiff_t>(box.end), [axis](const Entry& a, const Entry& b) {
                          return a.c[axis] != b.c[axis] ? a.c[axis] < b.c[axis] : a.c < b.c;
                      });
            uint64_t total = 0;
            for (size_t i = box.begin; i < box.end; ++i)
                total += entries[i].count;
            uint64_t seen = 0;
            size_t cut = box.begin + 1;
            // Cuts behind the entry where half of the pixels are reached, and stops one short of
            // the end so that neither half is empty. Counts 5, 1, 1, 1 cut after the first entry,
            // since 2 * 5 >= 8; counts 1, 1, 1, 5 never reach half and leave the last entry alone
            // in the second box.
            for (size_t i = box.begin; i < box.end - 1; ++i) {
                seen += entries[i].count;
                cut = i + 1;
                if (2 * seen >= total)
                    break;
            }
            Box first{box.begin, cut};
            Box second{cut, box.end};
            measure(first, entries);
            measure(second, entries);
            *it = first;
            // This must come after the assignment through the iterator, since growing the vector
            // may invalidate it.
            boxes.push_back(second);
        }
        // The mean is weighted by pixel count, and adding 0.5 rounds it. No box is empty, so the
        // divisor is at least 1.
        for (const Box& box : boxes) {
            double sum[3] = {0, 0, 0};
            double count = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                for (int a = 0; a < 3; ++a)
                    sum[a] += static_cast<double>(entries[i].c[a]) * entries[i].count;
                count += entries[i].count;
            }
            palette.push_back(qRgb(static_cast<int>(sum[0] / count + 0.5), static_cast<int>(sum[1] / count + 0.5),
                                   static_cast<int>(sum[2] / count + 0.5)));
        }
        // A few rounds of k-means move each colour to the centre of the pixels that really choose it.
        for (int round = 0; round < 4; ++round) {
            // Slots 0 to 2 gather the weighted channel sums of a palette colour, slot 3 its pixel
            // count.
            std::vector<std::array<double, 4>> acc(palette.size(), {0, 0, 0, 0});
            for (const Entry& e : entries) {
                auto& a = acc[nearest(e.c, palette)];
                for (int k = 0; k < 3; ++k)
                    a[k] += static_cast<double>(e.c[k]) * e.count;
                a[3] += e.count;
            }
            // A palette colour that no entry chose keeps its value; its count is 0 and could not
            // be divided by.
            for (size_t i = 0; i < palette.size(); ++i) {
                if (acc[i][3] > 0)
                    palette[i] = qRgb(static_cast<int>(acc[i][0] / acc[i][3] + 0.5),
                                      static_cast<int>(acc[i][1] / acc[i][3] + 0.5),
                                      static_cast<int>(acc[i][2] / acc[i][3] + 0.5));
            }
        }
    }

    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // Remembers the index found for each colour after dithering, so the palette is searched once
    // per distinct colour and not once per pixel.
    std::unordered_map<uint32_t, uint8_t> cache;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            std::array<int, 3> c{qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            if (ditherLevels > 0) {
                // Maps 0..63 to the odd numbers -63..63, centred on zero, and scales them: 16
                // levels give offsets from -7 to 7. All three channels get the same offset. The
                // clamp that follows also keeps each channel within the 8 bits the cache key has
                // for it.
                const int offset = ((2 * kBayer8[y & 7][x & 7] + 1 - 64) * ditherLevels) / 128;
                for (int& v : c)
                    v = std::clamp(v + offset, 0, 255);
            }
            const uint32_t key = static_cast<uint32_t>((c[0] << 16) | (c[1] << 8) | c[2]);
            auto found = cache.find(key);
            uint8_t index;
            if (found != cache.end()) {
                index = found->second;
            } else {
                index = static_cast<uint8_t>(nearest(c, palette));
                cache.emplace(key, index);
            }
            out.pixels[static_cast<size_t>(y) * out.width + x] = index;
        }
    }
    return out;
}

// Extends the current string while the table knows it; at the first miss it emits the string's
// code, stores the longer string and restarts from the pixel that missed. With minCodeSize 2 the
// pixels 1, 1, 1 become the codes 4 (clear), 1, 6 and 5 (end), where 6 is the new string 1, 1.
// Every index must be below the clear code.
QByteArray lzwEncode(const std::vector<uint8_t>& indices, int minCodeSize)
{
    constexpr int kMaxCodes = 4096;
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int next = endCode + 1;
    // child[prefix * 256 + k] is the code of the string prefix+k, or 0 when the table does not hold it
    // (no string's code can be 0: single pixels never get a child slot of their own).
    std::vector<uint16_t> child(static_cast<size_t>(kMaxCodes) * 256, 0);

    BitWriter bits;
    bits.put(clearCode, codeSize);
    if (indices.empty()) {
        bits.put(endCode, codeSize);
        return bits.finish();
    }

    // Every emitted code but the first after a clear makes the decoder add one entry, one code later
    // than the encoder adds the same entry; the code width grows as soon as the next free code no
    // longer fits, which for both sides is right after the same emitted code.
    auto advance = [&] {
        ++next;
        // With minCodeSize 2 the first free code is 6 and codes have 3 bits. Three emitted codes
        // bring next to 9, so code 8 is now in use and the width becomes 4.
        if (next > (1 << codeSize) && codeSize < 12)
            ++codeSize;
    };

    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const int k = indices[i];
        uint16_t& slot = child[static_cast<size_t>(prefix) * 256 + k];
        if (slot != 0) {
            prefix = slot;
            continue;
        }
        bits.put(prefix, codeSize);
        slot = static_cast<uint16_t>(next);
        advance();
        // The clear code still goes out at the old width; only then do table, width and next code
        // start over. The pixel in k is not lost, as it begins the next string.
        if (next == kMaxCodes) {
            bits.put(clearCode, codeSize);
            std::fill(child.begin(), child.end(), 0);
            codeSize = minCodeSize + 1;
            next = endCode + 1;
        }
        prefix = k;
    }
    bits.put(prefix, codeSize);
    // The decoder adds an entry for this last code too before it reads the end code.
    if (next < kMaxCodes)
        advance();
    bits.put(endCode, codeSize);
    return bits.finish();
}

QByteArray encodeGif(const IndexedImage& img)
{
    int tableBits = 1;
    // Finds the smallest power of two that holds the palette: 5 colours give 3 bits and a table of
    // 8. The LZW code size is at least 2 even for a two-colour table, as the format demands.
    while ((1 << tableBits) < static_cast<int>(img.palette.size()))
        ++tableBits;
    const int minCodeSize = std::max(2, tableBits);

    QByteArray out("GIF89a");
    // Logical screen descriptor: global colour table present, 8 bits of colour resolution.
    put16(out, img.width);
    put16(out, img.height);
    out.append(static_cast<char>(0x80 | (7 << 4) | (tableBits - 1)));
    out.append('\0'); // background colour index
    out.append('\0'); // square pixels
    // The header promises a full power of two, so slots beyond the palette are filled with black
    // to keep the following blocks in place.
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb c = i < static_cast<int>(img.palette.size()) ? img.palette[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    // Image descriptor: the whole screen, no local colour table, not interlaced.
    out.append(',');
    put16(out, 0);
    put16(out, 0);
    put16(out, img.width);
    put16(out, img.height);
    out.append('\0');

    out.append(static_cast<char>(minCodeSize));
    const QByteArray data = lzwEncode(img.pixels, minCodeSize);
    // A length byte precedes each block and can count to 255, so 600 bytes are split into 255, 255
    // and 90. A length of zero would end the data, and the loop never writes one.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out.append(static_cast<char>(n));
        out.append(data.constData() + at, n);
    }
    out.append('\0'); // block terminator
    out.append(';');  // trailer
    return out;
}

// An existing file is emptied on opening. A short write is reported as failure and leaves the
// partial file behind.
bool writeGif(const QString& path, const IndexedImage& img)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = encodeGif(img);
    return f.write(data) == data.size();
}

} // namespace artgen
