// SPDX-License-Identifier: GPL-3.0-or-later
// artgen: draws the pictures of assets/ and checks them.
//
//   artgen [--out DIR]              draw everything into DIR (default: assets/ of this tree), then check it
//   artgen --check [--out DIR]      draw everything in memory and compare it with the files in DIR
//   artgen --sheet FILE [--out DIR] contact sheets of the files in DIR, for looking at them
//   artgen --selftest               round-trips the GIF writer over awkward images
//
// The check decodes every file with Qt's own readers and compares it pixel by pixel with what was
// drawn, so it proves both that the files load and that they are up to date.

#include "backgrounds.h"
#include "bmp.h"
#include "gif.h"
#include "icons.h"
#include "selftest.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using namespace artgen;

namespace
{

// Ordered dither of the GIF backgrounds, in levels of 255 peak to peak: enough to break the bands of
// a 256-colour gradient, too little to see as a pattern.
constexpr int kDitherLevels = 4;

// One file the tool must produce. A picture entry fills image and format and leaves bytes null; a
// text entry leaves format empty, and that empty format is what sends check() to a byte comparison
// instead of a decoder.
struct Expected {
    QString path;      // relative to the assets folder
    QImage image;      // what the decoded file must show, pixel for pixel
    QByteArray format; // as QImageReader names it
    QByteArray bytes;  // for text files: the exact content
};

// Background 1 is a bitmap and the others are GIFs: 1 gives kuvat/pohja1.bmp and 4 gives
// kuvat/pohja4.gif. drawAll() and backgroundSheet() both take their paths from here, so the two
// agree on the suffix.
QString backgroundPath(int n)
{
    return QStringLiteral("kuvat/pohja%1.%2").arg(n).arg(n == 1 ? QStringLiteral("bmp") : QStringLiteral("gif"));
}

// Builds the resource list from the icon table, so a row added to the table reaches the list by
// itself. The text is one of the expected files, which means that check() reports icons.qrc as out
// of date when the table has changed and the tool has not been run again.
QByteArray qrcText()
{
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/icons\">\n";
    for (const IconInfo& icon : iconTable())
        text +=
            "    <file alias=\"" + icon.name.toLatin1() + ".bmp\">icons/" + icon.fileName().toLatin1() + "</file>\n";
    // The @2x in the alias is Qt's own naming for high-density pictures: a program that opens the
    // plain alias on such a screen gets this file instead.
    for (const IconInfo& icon : iconTable())
        text += "    <file alias=\"" + icon.name.toLatin1() + "@2x.bmp\">icons/" + icon.fileName2x().toLatin1() +
                "</file>\n";
    for (const IconInfo& icon : iconTable()) {
        // Icons without a large picture must be left out here by the same test as in drawAll(), or
        // the list would name files that nobody draws.
        if (!hasLargeIcon(icon.index))
            continue;
        text += "    <file alias=\"" + icon.name.toLatin1() + "-24.png\">icons/" + icon.fileName24().toLatin1() +
                "</file>\n";
        text += "    <file alias=\"" + icon.name.toLatin1() + "-24@2x.png\">icons/" + icon.fileName24x2().toLatin1() +
                "</file>\n";
    }
    text += "    <file alias=\"viikkari.png\">icons/viikkari.png</file>\n";
    text += "</qresource>\n</RCC>\n";
    return text;
}

// The GIFs are kept twice: in files as the RGB picture a reader must show, and in gifs as the
// palette and indices the writer needs. Both follow the same order, and write() pairs them by
// counting, so a GIF entry added to one must be added to the other at the same place.
struct Drawn {
    std::vector<Expected> files;
    std::vector<IndexedImage> gifs; // pohja2..pohja6
};

// Draws every picture and says what each file must contain.
Drawn drawAll()
{
    Drawn d;
    // All six backgrounds are drawn before any icon, because the icon drawing functions take the
    // whole set as an argument.
    std::vector<QImage> backgrounds;
    for (int n = 1; n <= 6; ++n)
        backgrounds.push_back(drawBackground(n));

    d.files.push_back({backgroundPath(1), backgrounds[0], "bmp", {}});
    for (int n = 2; n <= 6; ++n) {
        // n counts from 1 and the vector from 0, hence n - 1. The result holds a palette and one
        // palette index per pixel, row after row.
        IndexedImage indexed = quantise(backgrounds[n - 1], 256, kDitherLevels);
        // The expected picture is rebuilt from the palette and not taken from the drawing: the
        // reduction to 256 colours and the dither change pixels, and a comparison with the
        // original would report each of them as a difference.
        QImage shown(indexed.width, indexed.height, QImage::Format_RGB32);
        for (int y = 0; y < indexed.height; ++y)
            for (int x = 0; x < indexed.width; ++x)
                shown.setPixel(x, y, indexed.palette[indexed.pixels[static_cast<size_t>(y) * indexed.width + x]]);
        d.files.push_back({backgroundPath(n), shown, "gif", {}});
        // The move comes last because it empties indexed, which the loops above still read for its
        // size, palette and pixels.
        d.gifs.push_back(std::move(indexed));
    }
    for (const IconInfo& icon : iconTable())
        d.files.push_back({QStringLiteral("icons/") + icon.fileName(), drawIcon(icon.index, backgrounds), "bmp", {}});
    for (const IconInfo& icon : iconTable())
        d.files.push_back(
            {QStringLiteral("icons/") + icon.fileName2x(), drawIcon2x(icon.index, backgrounds), "bmp", {}});
    for (const IconInfo& icon : iconTable()) {
        if (!hasLargeIcon(icon.index))
            continue;
        d.files.push_back(
            {QStringLiteral("icons/") + icon.fileName24(), drawLargeIcon(icon.index, backgrounds, 1), "png", {}});
        d.files.push_back(
            {QStringLiteral("icons/") + icon.fileName24x2(), drawLargeIcon(icon.index, backgrounds, 2), "png", {}});
    }
    d.files.push_back({QStringLiteral("icons/viikkari.png"), drawWindowIcon(), "png", {}});
    d.files.push_back({QStringLiteral("icons/viikkari-128.png"), drawWindowIcon(128), "png", {}});
    // No image and no format: the SVG is handled as text, so it is compared byte for byte and
    // never rendered by the check.
    d.files.push_back({QStringLiteral("icons/viikkari.svg"), {}, {}, windowIconSvg()});
    d.files.push_back({QStringLiteral("icons.qrc"), {}, {}, qrcText()});
    return d;
}

// Writes the entries in order and stops at the first failure with a message. Files written before
// that stay in place, so a failed run can leave a mixture of new and old pictures.
bool write(const QDir& out, const Drawn& d)
{
    // mkpath creates missing parent folders too and succeeds when the folder is already there, so
    // a first run into an empty place and a repeated run take the same way.
    if (!out.mkpath(QStringLiteral("kuvat")) || !out.mkpath(QStringLiteral("icons")))
        return false;
    // Index of the next entry in d.gifs. It advances only in the GIF branch, so the first GIF
    // among the files takes gifs[0], the second gifs[1] and so on.
    size_t gif = 0;
    for (const Expected& e : d.files) {
        const QString path = out.filePath(e.path);
        bool ok;
        if (!e.bytes.isNull() || e.format.isEmpty()) {
            QFile f(path);
            // A short write counts as a failure as well, since the number of bytes written must
            // equal the size of the text.
            ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(e.bytes) == e.bytes.size();
        } else if (e.format == "gif") {
            ok = writeGif(path, d.gifs.at(gif++));
        } else if (e.format == "bmp") {
            ok = writeBmp24(path, e.image);
        } else {
            ok = e.image.save(path, "PNG");
        }
        if (!ok) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// Goes through everything and counts the faults instead of stopping at the first, so one run lists
// all that is wrong. A single file can add several. The first loop compares the files with the
// drawing; the two later ones read the icons again and test rules that a faithful copy of a bad
// drawing would still break.
int check(const QDir& out, const Drawn& d)
{
    int faults = 0;
    auto fault = [&](const QString& path, const QString& what) {
        std::fprintf(stderr, "artgen: %s: %s\n", qPrintable(path), qPrintable(what));
        ++faults;
    };
    for (const Expected& e : d.files) {
        const QString path = out.filePath(e.path);
        if (e.format.isEmpty()) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != e.bytes)
                fault(path, QStringLiteral("missing or out of date"));
            continue;
        }
        QImageReader reader(path);
        // The content decides the format, not the suffix, so a PNG saved under a .bmp name shows
        // up as a wrong format below.
        reader.setDecideFormatFromContent(true);
        // Ask for the format before reading: once the image has been read, QImageReader may have
        // no format left to report.
        const QByteArray format = reader.format();
        const QImage img = reader.read();
        if (img.isNull()) {
            fault(path, QStringLiteral("does not load: ") + reader.errorString());
            continue;
        }
        if (format != e.format)
            fault(path,
                  QStringLiteral("is %1, not %2").arg(QString::fromLatin1(format), QString::fromLatin1(e.format)));
        // The pixel loop below walks the size of one image and reads both, so images of different
        // sizes must not reach it.
        if (img.size() != e.image.size()) {
            fault(path, QStringLiteral("has the wrong size"));
            continue;
        }
        // Only the PNGs carry transparency. Bringing both images to one format makes their pixel
        // values comparable: in RGB32 every pixel reads as opaque, while ARGB32 keeps the alpha,
        // so a PNG that differs only in transparency is still caught.
        const bool alpha = e.format == "png";
        const QImage a = img.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const QImage b = e.image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    ++differ;
        if (differ > 0)
            fault(path, QStringLiteral("%1 pixels differ from the drawing").arg(differ));
        if (e.format == "bmp") {
            // The decoded pixels do not tell how the file stores them, so depth and compression
            // are read from the header itself.
            const BmpHeader h = readBmpHeader(path);
            if (h.bitCount != 24 || h.compression != 0)
                fault(path, QStringLiteral("is not an uncompressed 24-bit bitmap"));
        }
        if (e.format == "gif") {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || f.read(6) != "GIF89a")
                fault(path, QStringLiteral("has no GIF89a header"));
        }
    }
    // Every toolbar picture shows some of the transparent silver around its drawing, and the two
    // pictures no button uses are nothing but silver.
    for (const IconInfo& icon : iconTable()) {
        // A missing file gives a null image of size 0 x 0: the counting loops do not run and the
        // size test reports it.
        const QImage img(out.filePath(QStringLiteral("icons/") + icon.fileName()));
        int silver = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                silver += img.pixel(x, y) == kSilver;
        // 256 is 16 x 16. A picture with an empty key must be silver throughout; any other must
        // have between 1 and 255 silver pixels, so neither a blank picture nor one that fills its
        // whole square passes.
        if (img.size() != QSize(16, 16))
            fault(icon.fileName(), QStringLiteral("is not 16 x 16"));
        else if (icon.key.isEmpty() ? silver != 256 : (silver == 0 || silver == 256))
            fault(icon.fileName(), QStringLiteral("has %1 silver pixels").arg(silver));
        // The picture at twice the size shows the same picture: each of its
        // 2 x 2 blocks holds the pixel it enlarges or a neighbour's colour.
        const QImage big(out.filePath(QStringLiteral("icons/") + icon.fileName2x()));
        // The loops below use the fixed bound 32, so a picture of another size, or one that did
        // not load, has to leave here.
        if (big.size() != QSize(32, 32)) {
            fault(icon.fileName2x(), QStringLiteral("is not 32 x 32"));
            continue;
        }
        int silver2 = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                silver2 += big.pixel(x, y) == kSilver;
        // The same rule as for the small picture, with 32 x 32 = 1024 pixels.
        if (icon.key.isEmpty() ? silver2 != 1024 : (silver2 == 0 || silver2 == 1024))
            fault(icon.fileName2x(), QStringLiteral("has %1 silver pixels").arg(silver2));
    }
    // The button's pictures: 24 x 24 and 48 x 48, the drawing inside the two
    // units the button keeps for its mark, and transparent around it.
    for (const IconInfo& icon : iconTable()) {
        if (!hasLargeIcon(icon.index))
            continue;
        for (int scale : {1, 2}) {
            const QString name = scale == 1 ? icon.fileName24() : icon.fileName24x2();
            const QImage img =
                QImage(out.filePath(QStringLiteral("icons/") + name)).convertToFormat(QImage::Format_ARGB32);
            // A file that did not load is a null image and is reported here as having the wrong
            // size.
            if (img.size() != QSize(24 * scale, 24 * scale)) {
                fault(name, QStringLiteral("is not %1 x %1").arg(24 * scale));
                continue;
            }
            int drawn = 0, outside = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    if (qAlpha(img.pixel(x, y)) == 0)
                        continue;
                    ++drawn;
                    // Distance to the nearest edge, 0 on the outermost pixels. Fewer than scale
                    // means a margin of one pixel at 24 x 24 and two at 48 x 48, the same share of
                    // both. At scale 2 the pixel (1, 20) has m = 1 and counts as outside, while
                    // (2, 20) does not.
                    const int m = std::min({x, y, img.width() - 1 - x, img.height() - 1 - y});
                    if (m < scale)
                        ++outside;
                }
            // At least a quarter of the square must be drawn, 144 of 576 pixels or 576 of 2304,
            // and not all of it. This catches an almost empty picture as well as one with no
            // transparency left.
            if (drawn < img.width() * img.height() / 4 || drawn == img.width() * img.height())
                fault(name, QStringLiteral("has %1 drawn pixels").arg(drawn));
            if (outside > 0)
                fault(name, QStringLiteral("draws %1 pixels on the button's edge").arg(outside));
        }
    }
    return faults;
}

// Stands in for the transparency of the silver pictures. The conversion to RGB32 makes every pixel
// opaque, so that an exact comparison with kSilver works; pixels that are only close to silver
// keep their colour.
QImage onBackground(const QImage& icon, QRgb behind)
{
    QImage img = icon.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kSilver)
                img.setPixel(x, y, behind);
    return img;
}

// The window as a pupil sees it, roughly: the grid in front of the picture, the toolbars below.
QImage mockWindow(const QImage& background)
{
    QImage img = background.convertToFormat(QImage::Format_RGB32).scaled(639, 449);
    QPainter p(&img);
    const int x0 = 36, y0 = 64, x1 = 609, y1 = 385;
    // Seven borders for six columns: column c runs from cols[c] to cols[c + 1], the first one
    // holding the hours.
    const int cols[] = {x0, 90, 194, 298, 402, 506, x1};
    const int rows = 15;
    // The alpha of 235 lets a trace of the background through the grid, which shows whether text
    // on it stays readable.
    p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), QColor(255, 255, 255, 235));
    p.setPen(QColor(160, 160, 160));
    for (int c : cols)
        p.drawLine(c, y0, c, y1);
    for (int r = 0; r <= rows; ++r) {
        const int y = y0 + (y1 - y0) * r / rows;
        p.drawLine(x0, y, x1, y);
    }
    p.fillRect(QRect(x0, y0, x1 - x0, (y1 - y0) / rows), QColor(220, 220, 220));
    p.setPen(Qt::black);
    const char* heads[] = {"Klo", "Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai"};
    for (int c = 0; c < 6; ++c)
        p.drawText(QRect(cols[c], y0, cols[c + 1] - cols[c], (y1 - y0) / rows), Qt::AlignCenter,
                   QString::fromLatin1(heads[c]));
    // Row 0 is the heading, so the hours start at row 1 with 7.00 and end at row 14 with 20.00.
    for (int r = 1; r < rows; ++r) {
        const int y = y0 + (y1 - y0) * r / rows;
        p.drawText(QRect(x0 + 4, y, 50, (y1 - y0) / rows), Qt::AlignVCenter, QStringLiteral("%1.00").arg(6 + r));
        // True for rows 1, 4, 7, 10 and 13, where 1 + r % 5 gives columns 2, 5, 3, 1 and 4: one
        // lesson for each weekday, never in the hours column.
        if (r % 3 == 1)
            p.drawText(QRect(cols[1 + r % 5] + 4, y, 100, (y1 - y0) / rows), Qt::AlignVCenter,
                       QStringLiteral("Matematiikka"));
    }
    for (int b = 0; b < 16; ++b) {
        // Buttons 23 wide at steps of 25 leave a gap of 2; from the seventh on, 20 more pixels
        // split them into two groups.
        const QRect button(8 + b * 25 + (b >= 6 ? 20 : 0), 398, 23, 24);
        p.fillRect(button, QColor(212, 208, 200));
        // White along the top and left, grey along the bottom and right, gives the raised look of
        // a button.
        p.setPen(Qt::white);
        p.drawLine(button.topLeft(), button.topRight());
        p.drawLine(button.topLeft(), button.bottomLeft());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(button.bottomLeft(), button.bottomRight());
        p.drawLine(button.topRight(), button.bottomRight());
    }
    return img;
}

QImage iconSheet(const QDir& out)
{
    const int scale = 4, cell = 16 * scale + 12, perRow = 10;
    // Division rounded up, so that a last row that is not full still gets its space: 21 icons
    // would give (21 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(iconTable().size()) + perRow - 1) / perRow;
    const int block = rows * (cell + 14) + 6;
    const QRgb behinds[] = {kSilver, qRgb(255, 255, 255), qRgb(212, 208, 200)};
    QImage img(perRow * cell + 20, 3 * block + 100, QImage::Format_RGB32);
    img.fill(qRgb(120, 120, 130));
    QPainter p(&img);
    int y = 10;
    for (QRgb behind : behinds) {
        for (const IconInfo& icon : iconTable()) {
            // The place comes from the icon's index, which counts from 1, and not from its
            // position in the table. Index 13 gives i = 12, which is column 2 of row 1.
            const int i = icon.index - 1;
            const int x = 10 + (i % perRow) * cell;
            const int yy = y + (i / perRow) * (cell + 14);
            const QImage pic = onBackground(QImage(out.filePath(QStringLiteral("icons/") + icon.fileName())), behind);
            p.fillRect(QRect(x, yy, cell - 4, 16 * scale + 8), behind);
            // Without a smoothing hint the painter repeats pixels when it enlarges, so each one
            // becomes a sharp 4 x 4 block that can be judged by eye.
            p.drawImage(QRect(x + 4, yy + 4, 16 * scale, 16 * scale), pic);
            p.setPen(Qt::white);
            p.drawText(QRect(x, yy + 16 * scale + 8, cell, 14), Qt::AlignLeft,
                       QStringLiteral("%1 %2").arg(icon.index).arg(icon.name));
        }
        y += block;
    }
    // The real size, as on the toolbar.
    for (const IconInfo& icon : iconTable()) {
        const QImage pic =
            onBackground(QImage(out.filePath(QStringLiteral("icons/") + icon.fileName())), qRgb(212, 208, 200));
        const QRect button(10 + (icon.index - 1) * 23, y, 23, 22);
        p.fillRect(button, QColor(212, 208, 200));
        // The offset of 3 puts the 16 x 16 picture inside the 23 x 22 button with a margin on all
        // sides.
        p.drawImage(button.topLeft() + QPoint(3, 3), pic);
    }
    y += 30;
    const QImage windowIcon(out.filePath(QStringLiteral("icons/viikkari.png")));
    p.fillRect(QRect(10, y, 64, 64), Qt::white);
    p.drawImage(QPoint(10, y), windowIcon);
    p.fillRect(QRect(84, y, 64, 64), QColor(60, 60, 70));
    p.drawImage(QPoint(84, y), windowIcon);
    p.fillRect(QRect(158, y, 32, 32), Qt::white);
    // The smaller sizes are scaled smoothly from the one file, to show whether the icon can still
    // be recognised at 32 and 16 pixels.
    p.drawImage(QPoint(158, y), windowIcon.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.fillRect(QRect(200, y, 16, 16), Qt::white);
    p.drawImage(QPoint(200, y), windowIcon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return img.copy(0, 0, img.width(), y + 70);
}

QImage backgroundSheet(const QDir& out)
{
    QImage img(3 * 330 + 10, 4 * 235 + 10, QImage::Format_RGB32);
    img.fill(qRgb(120, 120, 130));
    QPainter p(&img);
    for (int n = 1; n <= 6; ++n) {
        const QImage bg(out.filePath(backgroundPath(n)));
        const int col = (n - 1) % 3;
        const int row = (n - 1) / 3;
        const QRect plain(10 + col * 330, 10 + row * 235, 320, 225);
        // The mock windows take the two lower rows, each straight below its own background. For n
        // = 5, column 1 and row 1, the plain picture is at (340, 245) and the mock at (340, 715).
        const QRect mock(10 + col * 330, 10 + (row + 2) * 235, 320, 225);
        p.drawImage(plain, bg.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.drawImage(mock, mockWindow(bg).scaled(mock.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return img;
}

// The buttons' pictures as the toolbars show them, on a light, a dark and a
// black band: at 24 x 24, at 48 x 48, and the 24 x 24 ones four times enlarged.
QImage toolbarSheet(const QDir& out)
{
    const QColor bands[] = {QColor(0xef, 0xef, 0xef), QColor(0x35, 0x35, 0x35), QColor(Qt::black)};
    // The pointers are used after the loop that collects them, so iconTable() has to hand out a
    // table that lives on, not a temporary copy.
    std::vector<const IconInfo*> shown;
    for (const IconInfo& icon : iconTable())
        if (hasLargeIcon(icon.index))
            shown.push_back(&icon);
    const int n = static_cast<int>(shown.size());
    const int rowHeight = 24 + 48 + 96 + 40;
    QImage img(n * 100 + 20, 3 * rowHeight + 10, QImage::Format_RGB32);
    img.fill(qRgb(120, 120, 130));
    QPainter p(&img);
    for (int b = 0; b < 3; ++b) {
        const int y = 10 + b * rowHeight;
        p.fillRect(QRect(10, y, n * 100, rowHeight - 10), bands[b]);
        for (int i = 0; i < n; ++i) {
            const QImage small(out.filePath(QStringLiteral("icons/") + shown[i]->fileName24()));
            const QImage big(out.filePath(QStringLiteral("icons/") + shown[i]->fileName24x2()));
            // Each icon has a strip 100 wide: the 24 pixel picture at x, the 48 pixel one at x +
            // 30, and the enlarged one, 96 wide, below both.
            const int x = 10 + i * 100 + 4;
            p.drawImage(QPoint(x, y + 4), small);
            p.drawImage(QPoint(x + 30, y + 4), big);
            p.drawImage(QRect(x, y + 60, 96, 96), small);
        }
    }
    return img;
}

// FILE gets the backgrounds, alone and behind a mock grid; FILE with "-icons" before its suffix gets
// the toolbar pictures four times enlarged on silver, white and button grey, and the window icon;
// with "-toolbar", the buttons' pictures on the bands of a light, a dark and a black palette.
bool sheet(const QDir& out, const QString& file)
{
    // Inserts the part before the last dot: sheet.png becomes sheet-icons.png. A name without a
    // dot gets it at the end.
    auto named = [&](const QString& part) {
        QString f = file;
        const qsizetype dot = f.lastIndexOf(QLatin1Char('.'));
        f.insert(dot < 0 ? f.size() : dot, part);
        return f;
    };
    // The sheets are drawn and saved one after another, and the first that cannot be saved stops
    // the rest. The format is PNG whatever suffix the name has.
    return backgroundSheet(out).save(file, "PNG") && iconSheet(out).save(named(QStringLiteral("-icons")), "PNG") &&
           toolbarSheet(out).save(named(QStringLiteral("-toolbar")), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which chooses its platform plugin when it is
    // constructed. The offscreen one lets the tool run in a build without a display; a value
    // already set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();

    QString outDir = QStringLiteral(ARTGEN_ASSETS_DIR);
    QString sheetFile;
    bool checkOnly = false;
    for (int i = 1; i < args.size(); ++i) {
        // An option that lacks its value fails this test and falls through to the usage message,
        // with status 2.
        if (args[i] == QLatin1String("--out") && i + 1 < args.size()) {
            outDir = args[++i];
        } else if (args[i] == QLatin1String("--sheet") && i + 1 < args.size()) {
            sheetFile = args[++i];
        } else if (args[i] == QLatin1String("--selftest")) {
            // Returns at once, so whatever follows --selftest on the command line is not looked
            // at.
            return runSelfTest();
        } else if (args[i] == QLatin1String("--check")) {
            checkOnly = true;
        } else {
            std::fprintf(stderr, "usage: artgen [--out DIR] [--check | --sheet FILE] | --selftest\n");
            return 2;
        }
    }
    const QDir out(QDir::cleanPath(outDir));

    // Comes before the drawing because the sheets show the files as they are in DIR. With --sheet
    // given, --check has no effect.
    if (!sheetFile.isEmpty()) {
        if (!sheet(out, sheetFile)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(sheetFile));
            return 1;
        }
        return 0;
    }

    const Drawn drawn = drawAll();
    if (!checkOnly && !write(out, drawn))
        return 1;
    // Runs after writing too, reading everything back from the disk. The status is 0 only without
    // faults, so a build step can rely on it in both modes.
    const int faults = check(out, drawn);
    std::printf("artgen: %zu files in %s %s, %d faults\n", drawn.files.size(), qPrintable(out.path()),
                checkOnly ? "checked" : "written and checked", faults);
    return faults == 0 ? 0 : 1;
}
