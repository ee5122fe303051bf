// SPDX-License-Identifier: GPL-3.0-or-later
// artgen --selftest: the GIF writer against two decoders, Qt's and a strict one written here from the
// decoder's side of the format, over images chosen to meet the awkward moments of LZW: the code width
// growing right at the last code, the table filling up and being cleared, tiny palettes, long runs.

#include "selftest.h"

#include "gif.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdio>
#include <optional>
#include <string>

namespace artgen
{
namespace
{

class Rng
{
public:
    explicit Rng(uint32_t seed) : m_state(seed | 1u) {}
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

private:
    uint32_t m_state;
};

// Decodes an LZW stream as a decoder must, and fails on anything a careful decoder would reject:
// no leading clear code, a code beyond the table, a missing or misplaced end code, bits after it.
std::optional<std::vector<uint8_t>> strictDecode(const QByteArray& data, int minCodeSize, size_t pixels,
                                                 std::string& why)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    size_t bitPos = 0;
    const size_t totalBits = static_cast<size_t>(data.size()) * 8;
    auto read = [&](int width) -> int {
        if (bitPos + width > totalBits)
            return -1;
        int v = 0;
        for (int i = 0; i < width; ++i, ++bitPos)
            if (static_cast<uint8_t>(data[static_cast<qsizetype>(bitPos / 8)]) & (1u << (bitPos % 8)))
                v |= 1 << i;
        return v;
    };

    std::vector<std::vector<uint8_t>> table;
    auto reset = [&] {
        table.assign(endCode + 1, {});
        for (int i = 0; i < clearCode; ++i)
            table[i] = {static_cast<uint8_t>(i)};
    };
    std::vector<uint8_t> out;
    int width = minCodeSize + 1;
    int previous = -1;
    bool started = false;
    for (;;) {
        const int code = read(width);
        if (code < 0) {
            why = "stream ends without an end code";
            return std::nullopt;
        }
        if (code == clearCode) {
            reset();
            width = minCodeSize + 1;
            previous = -1;
            started = true;
            continue;
        }
        if (!started) {
            why = "no clear code first";
            return std::nullopt;
        }
        if (code == endCode)
            break;
        std::vector<uint8_t> entry;
        if (code < static_cast<int>(table.size()) && (code < clearCode || code > endCode)) {
            entry = table[code];
        } else if (code == static_cast<int>(table.size()) && previous >= 0) {
            entry = table[previous];
            entry.push_back(table[previous][0]);
        } else {
            why = "code " + std::to_string(code) + " is not in the table of " + std::to_string(table.size());
            return std::nullopt;
        }
        if (previous >= 0 && table.size() < 4096) {
            std::vector<uint8_t> added = table[previous];
            added.push_back(entry[0]);
            table.push_back(std::move(added));
            if (static_cast<int>(table.size()) == (1 << width) && width < 12)
                ++width;
        }
        out.insert(out.end(), entry.begin(), entry.end());
        previous = code;
    }
    if (out.size() != pixels) {
        why = std::to_string(out.size()) + " pixels before the end code, not " + std::to_string(pixels);
        return std::nullopt;
    }
    if ((totalBits - bitPos) >= 8) {
        why = "whole bytes after the end code";
        return std::nullopt;
    }
    for (; bitPos < totalBits; ++bitPos)
        if (static_cast<uint8_t>(data[static_cast<qsizetype>(bitPos / 8)]) & (1u << (bitPos % 8))) {
            why = "stray bits after the end code";
            return std::nullopt;
        }
    return out;
}

struct Case {
    std::string name;
    IndexedImage image;
};

IndexedImage make(int w, int h, int colours, auto pixel)
{
    IndexedImage img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < colours; ++i)
        img.palette.push_back(qRgb((i * 67) & 255, (i * 151 + 30) & 255, (255 - i * 29) & 255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.pixels.push_back(static_cast<uint8_t>(pixel(x, y) % colours));
    return img;
}

// Returns an empty string when both decoders give back exactly the pixels that went in.
std::string roundTrip(const IndexedImage& img)
{
    int tableBits = 1;
    while ((1 << tableBits) < static_cast<int>(img.palette.size()))
        ++tableBits;
    const int minCodeSize = std::max(2, tableBits);
    std::string why;
    const auto decoded = strictDecode(lzwEncode(img.pixels, minCodeSize), minCodeSize, img.pixels.size(), why);
    if (!decoded)
        return "strict decoder: " + why;
    if (*decoded != img.pixels)
        return "strict decoder: pixels differ";

    QByteArray file = encodeGif(img);
    QBuffer buffer(&file);
    QImageReader reader(&buffer, "gif");
    const QImage q = reader.read();
    if (q.isNull())
        return "Qt: " + reader.errorString().toStdString();
    if (q.width() != img.width || q.height() != img.height)
        return "Qt: wrong size";
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((q.pixel(x, y) | 0xff000000) !=
                (img.palette[img.pixels[static_cast<size_t>(y) * img.width + x]] | 0xff000000))
                return "Qt: pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
    return {};
}

} // namespace

int runSelfTest()
{
    std::vector<Case> cases;
    cases.push_back({"1x1, one colour", make(1, 1, 1, [](int, int) { return 0; })});
    cases.push_back({"checkerboard, two colours", make(7, 5, 2, [](int x, int y) { return x + y; })});
    cases.push_back({"one colour, long runs", make(640, 450, 256, [](int, int) { return 17; })});
    cases.push_back({"stripes, four colours", make(300, 200, 4, [](int x, int y) { return (x / 3 + y) & 3; })});
    {
        Rng rng(7);
        cases.push_back({"noise, 256 colours (table cleared again and again)",
                         make(320, 240, 256, [&](int, int) { return static_cast<int>(rng.next() >> 8); })});
    }
    {
        Rng rng(11);
        cases.push_back(
            {"noise, 5 colours", make(97, 61, 5, [&](int, int) { return static_cast<int>(rng.next() >> 8); })});
    }
    // Single rows of every length up to past the second width change: one of them ends with the
    // code that makes the decoder widen its codes just before the end code.
    for (int colours : {4, 256}) {
        for (int n = 1; n <= (colours == 4 ? 300 : 1100); ++n) {
            Rng rng(static_cast<uint32_t>(n * 31 + colours));
            cases.push_back({std::to_string(colours) + " colours, row of " + std::to_string(n),
                             make(n, 1, colours, [&](int, int) { return static_cast<int>(rng.next() >> 8); })});
        }
    }

    int failed = 0;
    for (const Case& c : cases) {
        const std::string why = roundTrip(c.image);
        if (!why.empty()) {
            std::fprintf(stderr, "FAIL %s: %s\n", c.name.c_str(), why.c_str());
            ++failed;
        }
    }
    std::printf("%d passed, %d failed\n", static_cast<int>(cases.size()) - failed, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace artgen
