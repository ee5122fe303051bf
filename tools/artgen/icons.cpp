// SPDX-License-Identifier: GPL-3.0-or-later
#include "icons.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace artgen
{
namespace
{

// Draws the numbered pictures and the window icon. Most pictures are 16 x 16 grids of colour
// letters, either written out or computed, which Pix holds and turns into an image through
// colourOf. drawIcon maps a number to its picture, where 4 to 9 are miniatures of the backgrounds
// passed in, and drawIcon2x picks one of three ways to get the double size. The window icon goes
// its own way: paintWindowIcon draws vector shapes in a 64 x 64 space, and both the raster and the
// SVG version call it.
constexpr int N = 16;

// The colours of the pixel pictures, one letter each. '.' is the transparent silver.
QRgb colourOf(char c)
{
    // A letter without a case ends the program, so a mistyped grid shows up as soon as its image
    // is made. The letters F, L and D of the badge template have no case and must be replaced
    // before that.
    switch (c) {
    case '.': return kSilver;
    case 'k': return qRgb(24, 24, 40); // outline
    case 'w': return qRgb(255, 255, 255);
    case 'l': return qRgb(232, 232, 236); // light grey
    case 'g': return qRgb(168, 170, 180); // grey (never the silver itself)
    case 'd': return qRgb(100, 102, 114); // dark grey
    case 'r': return qRgb(232, 44, 44);
    case 'R': return qRgb(156, 20, 30);
    case 'p': return qRgb(255, 140, 150); // light red
    case 'o': return qRgb(255, 150, 30);
    case 'y': return qRgb(255, 222, 40);
    case 'Y': return qRgb(214, 156, 16);
    case 'v': return qRgb(255, 244, 160); // pale yellow
    case 'e': return qRgb(56, 184, 64);
    case 'E': return qRgb(24, 120, 36);
    case 'f': return qRgb(150, 230, 130); // light green
    case 'b': return qRgb(40, 116, 236);
    case 'B': return qRgb(20, 56, 160);
    case 'c': return qRgb(130, 196, 255); // light blue
    case 'm': return qRgb(160, 80, 210);
    case 'n': return qRgb(176, 110, 52); // brown
    case 'N': return qRgb(110, 62, 24);
    case 's': return qRgb(255, 208, 166); // skin
    case 'S': return qRgb(226, 158, 118);
    default: std::fprintf(stderr, "artgen: no colour for '%c'\n", c); std::abort();
    }
}

// A 16 x 16 picture of colour letters.
class Pix
{
public:
    Pix()
    {
        for (auto& row : m_rows)
            row.fill('.');
    }
    // Uses the opaque overlay, which accepts exactly 16 rows of 16 letters and aborts on anything
    // else.
    Pix(std::initializer_list<const char*> rows) : Pix() { overlay(rows, 0, 0, true); }

    // Outside the grid everything reads as transparent, and set ignores writes there. Neighbour
    // checks and overlapping shapes therefore need no border tests of their own.
    char at(int x, int y) const { return inside(x, y) ? m_rows[y][x] : '.'; }
    void set(int x, int y, char c)
    {
        if (inside(x, y))
            m_rows[y][x] = c;
    }

    // Copies the letters of a smaller grid to (x, y); '.' leaves what is below unless opaque is set.
    void overlay(std::initializer_list<const char*> rows, int x, int y, bool opaque = false)
    {
        int dy = 0;
        for (const char* row : rows) {
            const int len = static_cast<int>(std::strlen(row));
            // Only full pictures are measured. A small overlay may have any size, and whatever
            // sticks out over the edge is dropped by set.
            if (opaque && len != N) {
                std::fprintf(stderr, "artgen: picture row %d has %d columns\n", dy, len);
                std::abort();
            }
            for (int dx = 0; dx < len; ++dx)
                if (opaque || row[dx] != '.')
                    set(x + dx, y + dy, row[dx]);
            ++dy;
        }
        // The row count is known only after the loop; a picture with too few rows would otherwise
        // keep transparent rows at the bottom.
        if (opaque && dy != N) {
            std::fprintf(stderr, "artgen: picture has %d rows\n", dy);
            std::abort();
        }
    }

    // Fills every pixel whose centre lies inside the circle.
    void disc(double cx, double cy, double r, char c)
    {
        // Pixel centres lie at half coordinates, so a circle around 8, 8 is centred between
        // columns 7 and 8 and comes out symmetrical.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r)
                    set(x, y, c);
    }

    // Puts an outline around everything that is not transparent: on the four sides of each pixel,
    // and on the diagonals too when diagonal is set.
    void outline(char c, bool diagonal)
    {
        // The test reads this copy, not the picture being changed. Otherwise each new outline
        // pixel could alter the result for the pixels after it.
        Pix before = *this;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                if (before.at(x, y) != '.')
                    continue;
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Skips the pixel itself, and the four corners unless diagonal neighbours
                        // count.
                        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0))
                            continue;
                        const char n = before.at(x + dx, y + dy);
                        // Parts already in the outline colour get no second outline around them.
                        if (n != '.' && n != c)
                            edge = true;
                    }
                if (edge)
                    set(x, y, c);
            }
    }

    // Column x goes to column 15 - x; the rows stay as they are.
    Pix mirrored() const
    {
        Pix m;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                m.set(N - 1 - x, y, at(x, y));
        return m;
    }

    QImage image() const
    {
        // This format has no alpha, so transparent letters come out as opaque silver. The image
        // starts uninitialised, and the loops paint each of its pixels.
        QImage img(N, N, QImage::Format_RGB32);
        QPainter p(&img);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                p.fillRect(x, y, 1, 1, QColor::fromRgb(colourOf(m_rows[y][x])));
        return img;
    }

private:
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < N && y < N; }
    // Row first, then column: m_rows[y][x].
    std::array<std::array<char, N>, N> m_rows;
};

// ---- letters on round badges ------------------------------------------------------------------------
Pix badge(char fill, char light, char dark)
{
    // F, L and D stand for the fill, the highlight and the shade; k and the transparent corners
    // are kept as they are.
    Pix p({
        ".....kkkkkk.....",
        "...kkFFFFFFkk...",
        "..kFLLLFFFFFFk..",
        ".kFLLFFFFFFFFFk.",
        ".kFLFFFFFFFFFFk.",
        "kFFFFFFFFFFFFFFk",
        "kFFFFFFFFFFFFFFk",
        "kFFFFFFFFFFFFFFk",
        "kFFFFFFFFFFFFFFk",
        "kFFFFFFFFFFFFFDk",
        "kFFFFFFFFFFFFFDk",
        ".kFFFFFFFFFFFDk.",
        ".kFFFFFFFFFFFDk.",
        "..kFFFFFFFFDDk..",
        "...kkDDDDDDkk...",
        ".....kkkkkk.....",
    });
    // Each pixel is read once and goes through a single chain of tests, so a letter that has been
    // put in is not replaced again.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const char c = p.at(x, y);
            p.set(x, y, c == 'F' ? fill : c == 'L' ? light : c == 'D' ? dark : c);
        }
    return p;
}

// A glyph drawn in white with a dark shadow one pixel down and right.
void glyph(Pix& p, std::initializer_list<const char*> rows, int x, int y, char colour, char shadow)
{
    // The grid serves only as a mask: every letter other than '.' is painted in the colour passed
    // in, whatever letter it is. That is how help gets a dark blue sign from rows written with w.
    std::vector<std::string> shaded;
    for (const char* row : rows)
        shaded.emplace_back(row);
    int dy = 0;
    for (const std::string& row : shaded) {
        for (int dx = 0; dx < static_cast<int>(row.size()); ++dx)
            if (row[dx] != '.') {
                // Here '.' means no shadow. Without the test, set would store it and punch
                // transparent holes into the badge.
                if (shadow != '.') {
                    p.set(x + dx + 1, y + dy + 1, shadow);
                }
            }
        ++dy;
    }
    // The second pass runs after the whole shadow is down, so the sign ends up on top wherever the
    // two overlap.
    dy = 0;
    for (const std::string& row : shaded) {
        for (int dx = 0; dx < static_cast<int>(row.size()); ++dx)
            if (row[dx] != '.')
                p.set(x + dx, y + dy, colour);
        ++dy;
    }
}

Pix letterA()
{
    Pix p = badge('b', 'c', 'B');
    // The sign covers columns 5 to 10 and rows 3 to 11. Its shadow reaches column 11 and row 12,
    // still within the badge.
    glyph(p,
          {
              "..ww..",
              ".wwww.",
              "ww..ww",
              "ww..ww",
              "ww..ww",
              "wwwwww",
              "wwwwww",
              "ww..ww",
              "ww..ww",
          },
          5, 3, 'w', 'B');
    return p;
}

Pix letterB()
{
    Pix p = badge('e', 'f', 'E');
    // Same size and position as the sign of letterA, so the two badges match side by side.
    glyph(p,
          {
              "wwwww.",
              "ww..ww",
              "ww..ww",
              "wwwww.",
              "wwwww.",
              "ww..ww",
              "ww..ww",
              "ww..ww",
              "wwwww.",
          },
          5, 3, 'w', 'E');
    return p;
}

Pix help()
{
    Pix p = badge('y', 'v', 'Y');
    // Passing '.' as the last argument leaves the shadow out.
    glyph(p,
          {
              ".wwww.",
              "ww..ww",
              "....ww",
              "...ww.",
              "..ww..",
              "..ww..",
              "......",
              "..ww..",
              "..ww..",
          },
          5, 3, 'B', '.');
    return p;
}

// ---- the other pictures -------------------------------------------------------------------------------
Pix printer()
{
    return Pix({
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwddddwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kllllllllllllk.",
        "kllllllllllleelk",
        "kggggggggggggggk",
        "kggkkkkkkkkkkggk",
        "kddkwwwwwwwwkddk",
        "kkkkwbbbbbwwkkkk",
        "....kwwwwwwk....",
        "....kwbbbwwk....",
        "....kkkkkkkk....",
        "................",
    });
}

Pix person()
{
    return Pix({
        ".....kkkkkk.....",
        "....knnnnnnk....",
        "...knnnnnnnnk...",
        "...knssssssnk...",
        "...ksksssskSk...",
        "...kssssssssk...",
        "...kssRssRssk...",
        "....kssRRssk....",
        ".....kssssk.....",
        "...kkkkkkkkkk...",
        "..kbbbbwwbbbbk..",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kkkkkkkkkkkkkk.",
    });
}

Pix fullSize()
{
    return Pix({
        "kkkkkk....kkkkkk",
        "kbbbbk....kbbbbk",
        "kbbbk......kbbbk",
        "kbbbbk....kbbbbk",
        "kbkkbbk..kbbkkbk",
        "kk..kk....kk..kk",
        "......kkkk......",
        "......kcck......",
        "......kcck......",
        "......kkkk......",
        "kk..kk....kk..kk",
        "kbkkbbk..kbbkkbk",
        "kbbbbk....kbbbbk",
        "kbbbk......kbbbk",
        "kbbbbk....kbbbbk",
        "kkkkkk....kkkkkk",
    });
}

Pix coins()
{
    return Pix({
        "................",
        "................",
        "....kkkkkkkk....",
        "..kkyyyyyyyykk..",
        ".kyyvvyyyyyyyyk.",
        ".kYyyyyyyyyyyYk.",
        ".kYYyyyyyyyyYYk.",
        ".kkYYYYYYYYYYkk.",
        ".kYkkkkkkkkkkYk.",
        ".kYYYYYYYYYYYYk.",
        ".kkYYYYYYYYYYkk.",
        ".kYkkkkkkkkkkYk.",
        ".kYYYYYYYYYYYYk.",
        ".kkYYYYYYYYYYkk.",
        "..kkkkkkkkkkkk..",
        "................",
    });
}

Pix target()
{
    Pix p;
    const double c = 8;
    // The discs go from large to small, each covering the middle of the one before, so what
    // remains visible of each is a ring. In another order the larger discs would hide the smaller
    // ones.
    p.disc(c, c, 7.6, 'r');
    p.disc(c, c, 5.8, 'w');
    p.disc(c, c, 4.1, 'r');
    p.disc(c, c, 2.3, 'w');
    // The centre falls between pixels, so radius 1.0 takes just the four pixels whose centres are
    // about 0.71 away.
    p.disc(c, c, 1.0, 'r');
    // The outermost ring becomes the outline.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (p.at(x, y) != '.' && std::hypot(x + 0.5 - c, y + 0.5 - c) > 6.7)
                p.set(x, y, 'k');
    return p;
}

Pix gear()
{
    Pix p;
    const double c = 8;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double dx = x + 0.5 - c;
            const double dy = y + 0.5 - c;
            const double r = std::hypot(dx, dy);
            // The eighth of pi turns the pattern by half a sector, which puts the middle of a
            // tooth on each axis.
            const double a = std::atan2(dy, dx) + 3.14159265358979 / 8;
            // Gives the position within one of eight sectors of 45 degrees, from 0 to 1. Adding 8
            // keeps the value positive, since fmod would return a negative remainder for negative
            // angles. The middle half of each sector is a tooth: straight to the right, the angle
            // 0 gives 0.5 and so lies in one.
            const double sector = std::fmod(a / (2 * 3.14159265358979 / 8) + 8, 1.0);
            const bool tooth = sector > 0.25 && sector < 0.75;
            // The body reaches to radius 5 and the teeth to 7. The upper left quarter of the inner
            // part is lighter.
            if (r < 5.0 || (tooth && r < 7.0))
                p.set(x, y, r < 3.6 && (dx < 0 && dy < 0) ? 'l' : 'g');
            // Comes after the body is painted, because it cuts the hole out of it.
            if (r < 2.0)
                p.set(x, y, '.');
        }
    // The outline also runs inside the hole: the eight hole pixels next to the body turn dark and
    // the four in the middle stay transparent.
    p.outline('k', false);
    // The hole shows the silver behind; give it an outline of its own.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (p.at(x, y) != '.' && p.at(x, y) != 'k' && std::hypot(x + 0.5 - c, y + 0.5 - c) < 3.0)
                p.set(x, y, 'd');
    return p;
}

Pix undo()
{
    return Pix({
        "................",
        "................",
        "....kk..........",
        "...kbk..........",
        "..kbbkkkkkkk....",
        ".kbbbbbbbbbbkk..",
        "kbbcccccccccbbk.",
        ".kbbbbbbbbbbbbbk",
        "..kbbkkkkkkkbbbk",
        "...kbk.....kbbbk",
        "....kk.....kbbbk",
        "...........kbbbk",
        "..........kbbbk.",
        ".....kkkkkbbbbk.",
        ".....kbbbbbbkk..",
        ".....kkkkkkk....",
    });
}

Pix scissors()
{
    return Pix({
        "..kk........kk..",
        "..klk......klk..",
        "..klwk....kwlk..",
        "...klwk..kwlk...",
        "...kllwkkwllk...",
        "....kllwwllk....",
        ".....kllllk.....",
        "......kddk......",
        ".....kkllkk.....",
        "...kkrkkkkrkk...",
        "..krrrk..krrrk..",
        ".krrkkrk.rkkrrk.",
        ".krk..rkkr..krk.",
        ".krrkkrk.krkkrk.",
        "..krrrk...krrrk.",
        "...kkk.....kkk..",
    });
}

Pix copy()
{
    return Pix({
        ".kkkkkkkk.......",
        ".kwwwwwwk.......",
        ".kwggggwk.......",
        ".kwwwwwwk.......",
        ".kwgggkkkkkkkk..",
        ".kwwwwkwwwwwwk..",
        ".kwgggkwbbbbwk..",
        ".kwwwwkwwwwwwk..",
        ".kwgggkwbbbwwk..",
        ".kwwwwkwwwwwwk..",
        ".kkkkkkwbbbbwk..",
        "......kwwwwwwk..",
        "......kwbbwwwk..",
        "......kwwwwwwk..",
        "......kkkkkkkk..",
        "................",
    });
}

Pix paste()
{
    return Pix({
        ".....kkkkkk.....",
        "..kkkkgllgkkkk..",
        ".knnnkggggknnnk.",
        ".knnnkkkkkknnnk.",
        ".knnwwwwwwwwnnk.",
        ".knnwbbbbbbwnnk.",
        ".knnwwwwwwwwnnk.",
        ".knnwbbbbbwwnnk.",
        ".knnwwwwwwwwnnk.",
        ".knnwbbbbbbwnnk.",
        ".knnwwwwwwwwnnk.",
        ".knnwbbbwwwwnnk.",
        ".knnwwwwwwwwnnk.",
        ".knnnnnnnnnnnnk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    });
}

// Also drawn mirrored as picture 23, so a change here alters both arrows.
Pix arrowLeft()
{
    return Pix({
        "................",
        "................",
        "......kk........",
        ".....kbk........",
        "....kbbk........",
        "...kbbbkkkkkkkk.",
        "..kbbccccccccbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        "..kbbbbbbbbbbBk.",
        "...kbbBkkkkkkkk.",
        "....kbBk........",
        ".....kBk........",
        "......kk........",
        "................",
        "................",
    });
}

Pix go()
{
    Pix p = badge('e', 'f', 'E');
    // overlay keeps the letters of the grid as colours and adds no shadow, unlike glyph. The
    // triangle covers columns 6 to 11 and rows 4 to 10.
    p.overlay(
        {
            "w.....",
            "www...",
            "wwwww.",
            "wwwwww",
            "wwwww.",
            "www...",
            "w.....",
        },
        6, 4);
    return p;
}

Pix door()
{
    return Pix({
        "................",
        ".kkkkkkkkk......",
        ".kNnnnnnnk......",
        ".kNnkkkknk......",
        ".kNnknnknk..k...",
        ".kNnknnknk..kk..",
        ".kNnkkkkkkkkkek.",
        ".kNnnnnkeeeeeeek",
        ".kNnnynkeeeeeeek",
        ".kNnnnnkkkkkkek.",
        ".kNnkkkknk..kk..",
        ".kNnknnknk..k...",
        ".kNnknnknk......",
        ".kNnkkkknk......",
        ".kNnnnnnnk......",
        ".kkkkkkkkk......",
    });
}

Pix bin()
{
    return Pix({
        "................",
        "......kkkk......",
        ".....kk..kk.....",
        "..kkkkkkkkkkkk..",
        ".kcccccccccccck.",
        ".kbbbbbbbbbbbbk.",
        "..kkkkkkkkkkkk..",
        "..kcbccbbccbck..",
        "..kcbccbbccbck..",
        "..kcbccbbccbck..",
        "..kcbccbbccbck..",
        "..kcbccbbccbck..",
        "..kcbccbbccbck..",
        "..kcccccccccck..",
        "..kkkkkkkkkkkk..",
        "................",
    });
}

Pix newSheet()
{
    Pix p({
        "................",
        "..kkkkkkkk......",
        "..kwwwwwwkk.....",
        "..kwwwwwwklk....",
        "..kwwwwwwkllk...",
        "..kwwwwwwkkkkk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
        "................",
    });
    // The star takes columns 9 to 15 and rows 0 to 6 and hides part of the folded corner. The
    // transparent letters around it let the sheet show through.
    p.overlay(
        {
            "...o...",
            "..oyo..",
            ".oyyyo.",
            "oyyyyyo",
            ".oyyyo.",
            "..oyo..",
            "...o...",
        },
        9, 0);
    return p;
}

Pix refresh()
{
    // Three quarters of a ring, clockwise from the right round the bottom to the top, where the head
    // points right into the open quarter.
    Pix p;
    const double cx = 8;
    // The centre sits one pixel below the middle to make room for the head. The ring reaches row
    // 14 and its outline row 15, while the head starts at row 1 with its outline in row 0.
    const double cy = 9;
    constexpr double kDegree = 3.14159265358979 / 180;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double r = std::hypot(dx, dy);
            // Rows count downwards, so the angle grows clockwise: 0 is right, 90 the bottom, 180
            // left and 270 the top. Negative results are moved into 180 to 360 so that one range
            // test covers the whole arc.
            double a = std::atan2(dy, dx) / kDegree;
            if (a < 0)
                a += 360;
            // The arc stops just past the top, where the head takes over. From 150 degrees onwards
            // its outer part is lighter.
            if (r >= 3.3 && r <= 6.0 && a >= 12 && a <= 272)
                p.set(x, y, (a >= 150 && r >= 4.6) ? 'f' : 'e');
        }
    p.overlay(
        {
            "e...",
            "ee..",
            "eee.",
            "eeee",
            "eee.",
            "ee..",
            "e...",
        },
        8, 1);
    // Done last, so ring and head share one outline and no dark line runs between them.
    p.outline('k', false);
    return p;
}

Pix reject()
{
    Pix p;
    // On one diagonal x equals y, on the other x + y is 15; allowing a difference of 1 makes each
    // stroke three pixels wide in a row. Staying within 2 to 13 leaves room for the outline.
    for (int y = 2; y <= 13; ++y)
        for (int x = 2; x <= 13; ++x)
            if (std::abs(x - y) <= 1 || std::abs(x + y - 15) <= 1)
                p.set(x, y, 'r');
    // The diagonal neighbours close the corners of the stepped edges. The lighter edge below
    // depends on this call, since it looks for red pixels with an outline pixel directly above.
    p.outline('k', true);
    // A lighter edge on the upper strokes.
    for (int y = 2; y <= 13; ++y)
        for (int x = 2; x <= 13; ++x)
            if (p.at(x, y) == 'r' && p.at(x, y - 1) == 'k')
                p.set(x, y, 'p');
    return p;
}

} // namespace

QColor miniaturePixel(const QImage& src, int tx, int ty, int w, int h)
{
    // One tile ends exactly where the next begins, so no source column is skipped or counted
    // twice. With 640 columns shrunk to 14, tile 0 covers columns 0 to 44 and tile 1 columns 45 to
    // 90.
    const int x0 = tx * src.width() / w, x1 = (tx + 1) * src.width() / w;
    const int y0 = ty * src.height() / h, y1 = (ty + 1) * src.height() / h;
    double r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb c = src.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    // The source must be at least w by h pixels; with a smaller one a tile can be empty and this
    // divisor zero.
    const double n = double(x1 - x0) * (y1 - y0);
    QColor c = QColor::fromRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
    float hue, sat, val;
    c.getHsvF(&hue, &sat, &val);
    // Raises the saturation by 35 percent up to the limit: 0.6 becomes 0.81 and 0.8 becomes 1.
    // Greys have no hue, which Qt reports as -1, and are left as they are.
    if (hue >= 0)
        c = QColor::fromHsvF(hue, std::min(1.0f, sat * 1.35f), val);
    return c;
}

namespace
{

// A background shrunk into a framed miniature of 14 x 10 pixels (at scale 2,
// 28 x 20 inside a frame of two pixels, on a picture of 32 x 32).
QImage miniature(const QImage& background, int scale = 1)
{
    // The frame runs along rows 2 and 13 and columns 0 and 15, which leaves columns 1 to 14 and
    // rows 3 to 12 for the picture.
    Pix frame;
    for (int x = 0; x < N; ++x) {
        frame.set(x, 2, 'k');
        frame.set(x, 13, 'k');
    }
    for (int y = 2; y <= 13; ++y) {
        frame.set(0, y, 'k');
        frame.set(N - 1, y, 'k');
    }
    QImage img = frame.image();
    // The fast transformation only repeats pixels, so the frame stays sharp and the silver around
    // it stays exact. A smooth one would blend the two.
    if (scale != 1)
        img = img.scaled(N * scale, N * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage src = background.convertToFormat(QImage::Format_RGB32);
    const int w = 14 * scale;
    const int h = 10 * scale;
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            // Sampled from the full background at the final size, so at scale 2 the miniature
            // shows real detail and not doubled pixels.
            QRgb rgb = miniaturePixel(src, tx, ty, w, h).rgb();
            // Silver stands for transparency in these pictures, so a background pixel of exactly
            // that colour is replaced by a slightly different one.
            if (rgb == kSilver)
                rgb = qRgb(193, 192, 192);
            // The offset skips the frame and the empty rows above it: at scale 2 the picture fills
            // columns 2 to 29 and rows 6 to 25.
            img.setPixel(scale + tx, 3 * scale + ty, rgb);
        }
    return img;
}

// Scale2x: each pixel becomes four; a corner takes the colour of the two
// neighbours beside it where they agree and the other two differ.
QImage scale2x(const QImage& source)
{
    const QImage in = source.convertToFormat(QImage::Format_RGB32);
    QImage out(in.width() * 2, in.height() * 2, QImage::Format_RGB32);
    // Outside the picture the pixel itself stands in for the neighbour, as if the edge went on
    // unchanged.
    auto at = [&](int x, int y, QRgb fallback) {
        return x < 0 || y < 0 || x >= in.width() || y >= in.height() ? fallback : in.pixel(x, y);
    };
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x) {
            const QRgb p = in.pixel(x, y);
            // In order: the neighbours above, right, left and below.
            const QRgb a = at(x, y - 1, p), b = at(x + 1, y, p), c = at(x - 1, y, p), d = at(x, y + 1, p);
            // On a slanted edge with dark pixels above and left and light ones right and below, a
            // light pixel gets a dark top left corner and keeps its other three. Only existing
            // colours are copied, never mixed, so the silver stays exact.
            out.setPixel(2 * x, 2 * y, c == a && c != d && a != b ? a : p);
            out.setPixel(2 * x + 1, 2 * y, a == b && a != c && b != d ? b : p);
            out.setPixel(2 * x, 2 * y + 1, d == c && d != b && c != a ? c : p);
            out.setPixel(2 * x + 1, 2 * y + 1, b == d && b != a && d != c ? d : p);
        }
    return out;
}

} // namespace

const std::vector<IconInfo>& iconTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<IconInfo> table = [] {
        // The position in this list is the picture's number, counted from 1, and must agree with
        // the cases in drawIcon. Inserting a key in the middle shifts every number after it.
        const char* keys[] = {"Tulosta", "A",        "B",       "n1",      "n2",    "n3",    "n4",      "n5",
                              "n6",      "Kayttaja", "",        "",        "Koko",  "Tilit", "Kohteet", "Ohje",
                              "Asetus",  "Peru",     "Leikkaa", "Kopioi",  "Liita", "Edell", "Seur",    "Mene",
                              "Sulje",   "Poista",   "Uusi",    "Paivita", "Hylkaa"};
        std::vector<IconInfo> t;
        int index = 1;
        for (const char* key : keys) {
            const QString k = QString::fromLatin1(key);
            // The second field keeps the key as it is. The third falls back to a name made from
            // the number when the key is empty, so it always has some text.
            t.push_back({index, k, k.isEmpty() ? QStringLiteral("blank%1").arg(index) : k});
            ++index;
        }
        return t;
    }();
    return table;
}

QImage drawIcon(int index, const std::vector<QImage>& backgrounds)
{
    // Only numbers 4 to 9 look at the backgrounds; for the others the list may be empty.
    switch (index) {
    case 1: return printer().image();
    case 2: return letterA().image();
    case 3: return letterB().image();
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    // Numbers 4 to 9 become positions 0 to 5. A list that is too short makes at() throw instead of
    // reading past its end.
    case 9: return miniature(backgrounds.at(static_cast<size_t>(index - 4)));
    case 10: return person().image();
    case 11:
    // Both numbers give a picture that is silver all over.
    case 12: return Pix().image();
    case 13: return fullSize().image();
    case 14: return coins().image();
    case 15: return target().image();
    case 16: return help().image();
    case 17: return gear().image();
    case 18: return undo().image();
    case 19: return scissors().image();
    case 20: return copy().image();
    case 21: return paste().image();
    case 22: return arrowLeft().image();
    case 23: return arrowLeft().mirrored().image();
    case 24: return go().image();
    case 25: return door().image();
    case 26: return bin().image();
    case 27: return newSheet().image();
    case 28: return refresh().image();
    case 29: return reject().image();
    default: std::fprintf(stderr, "artgen: no picture %d\n", index); std::abort();
    }
}

QImage drawIcon2x(int index, const std::vector<QImage>& backgrounds)
{
    // Must come before the general case: the miniature is made anew from the background, because
    // enlarging the small one would add no detail.
    if (index >= 4 && index <= 9)
        return miniature(backgrounds.at(static_cast<size_t>(index - 4)), 2);
    // The letters of the week buttons are too thin for the rule: it bends
    // their strokes. Each of their pixels is simply doubled.
    if (index == 2 || index == 3)
        return drawIcon(index, backgrounds).scaled(2 * N, 2 * N, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // An unknown number also ends up here, and drawIcon then aborts.
    return scale2x(drawIcon(index, backgrounds));
}

QImage drawWindowIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the drawing does not cover all of them.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 64 units of the drawing to the wanted size, so 32 pixels give a factor of 0.5.
    p.scale(size / 64.0, size / 64.0);
    paintWindowIcon(p);
    return img;
}

QByteArray windowIconSvg()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(64, 64));
    // Equal to the size set above, so one drawing unit is one SVG unit and no scaling is needed.
    svg.setViewBox(QRect(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("Viikkari"));
    svg.setDescription(QStringLiteral("A timetable sheet and a pencil"));
    {
        // The inner block ends the painter before the buffer is read. The generator completes the
        // document only when painting ends, so reading sooner would give an incomplete file.
        QPainter p(&svg);
        p.setRenderHint(QPainter::Antialiasing);
        paintWindowIcon(p);
    }
    return out.data();
}

// Expects a painter whose coordinates already span 64 x 64 units; scale and antialiasing are up to
// the caller. Later shapes cover earlier ones, so the order runs from the shadow up to the pencil.
// The caller's pen and brush are changed.
void paintWindowIcon(QPainter& p)
{

    // The sheet with a soft shadow.
    p.setPen(Qt::NoPen);
    // The shadow is the sheet's own rectangle moved two units right and down, in translucent
    // black.
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(QRectF(6, 9, 50, 50), 6, 6);
    p.setPen(QPen(QColor(40, 50, 80), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 7, 50, 50), 6, 6);
    // Red header band.
    QPainterPath header;
    // Only the top corners of the band should be round. The plain rectangle fills in the lower
    // ones, and simplified() merges both shapes so that the pen draws no line where they overlap.
    header.addRoundedRect(QRectF(4, 7, 50, 14), 6, 6);
    header.addRect(QRectF(4, 14, 50, 7));
    p.setBrush(QColor(230, 70, 70));
    p.drawPath(header.simplified());
    // Rings.
    p.setPen(QPen(QColor(40, 50, 80), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Each ring crosses the top edge of the sheet, which lies at y = 7.
    for (double x : {16.0, 29.0, 42.0})
        p.drawLine(QPointF(x, 3), QPointF(x, 12));
    // The timetable: a time column and five days.
    const QColor lessons[] = {QColor(120, 190, 250), QColor(140, 215, 120), QColor(255, 205, 90), QColor(250, 150, 180),
                              QColor(190, 160, 250)};
    // Left and top of the grid, then the column and row pitch. Cells are 1.4 smaller than the
    // pitch, which makes the gaps. The last column ends at 9 + 5 * 7.4 + 6 = 52, inside the
    // sheet's edge at 54.
    const double gx = 9, gy = 25, cw = 7.4, ch = 6.8;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            const QRectF cell(gx + col * cw, gy + row * ch, cw - 1.4, ch - 1.4);
            // Column 0 is the time column. A fixed formula picks the free cells, so every run
            // draws the same timetable: in row 0 only column 4 gives 12 % 4 = 0 and stays pale, in
            // row 1 columns 1 and 5 do.
            if (col == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(210, 215, 225));
            } else if ((row * 5 + col * 3) % 4 != 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(lessons[(row + col) % 5]);
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(238, 240, 245));
            }
            p.drawRoundedRect(cell, 1.2, 1.2);
        }

    // A pencil lying across the corner.
    p.save();
    // The pencil is drawn lying along the x axis around the origin. The negative angle turns it
    // anticlockwise, so the point ends up at the upper right and the other end at the lower left.
    p.translate(47, 47);
    p.rotate(-45);
    // The four parts add up to this length: 5 + 3.5 + 19 + 8.5 = 36. Changing one of them means
    // moving the parts next to it.
    const double len = 36, w = 8;
    p.setPen(QPen(QColor(60, 50, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 150, 170));
    p.drawRoundedRect(QRectF(-len / 2, -w / 2, 5, w), 1.5, 1.5);
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(-len / 2 + 5, -w / 2, 3.5, w));
    p.setBrush(QColor(255, 200, 50));
    p.drawRect(QRectF(-len / 2 + 8.5, -w / 2, 19, w));
    QPainterPath tip;
    tip.moveTo(len / 2 - 8.5, -w / 2);
    tip.lineTo(len / 2, 0);
    tip.lineTo(len / 2 - 8.5, w / 2);
    tip.closeSubpath();
    p.setBrush(QColor(245, 215, 170));
    p.drawPath(tip);
    // Drawn over the tip and sharing its end point. At 3 units from the end the tip is about 1.4
    // wide on each side, so the 1.2 used here stays inside it.
    QPainterPath lead;
    lead.moveTo(len / 2 - 3, -1.2);
    lead.lineTo(len / 2, 0);
    lead.lineTo(len / 2 - 3, 1.2);
    lead.closeSubpath();
    p.setBrush(QColor(60, 50, 40));
    p.drawPath(lead);
    // Takes back the shift and rotation, so the caller can go on drawing in the coordinates it had
    // set up.
    p.restore();
}

} // namespace artgen
