// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar buttons' pictures drawn for a button of 24 x 24 pixels: shapes
// on a grid of 24 units, drawn once at 24 x 24 and once at 48 x 48 (two
// device pixels a pixel), with transparency of their own. Outlines lie on
// the pixel grid at both sizes (one unit wide, on half units), so they stay
// sharp. Every picture keeps inside a square of 20 units with two units
// free all round, where the button draws its mark, and gets a light rim
// just outside its dark outline: the outline stands out from a light
// toolbar band, the rim from a dark one.
#include "icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace artgen
{
namespace
{

const QColor kInk(30, 32, 50);      // outline
const QColor kPaper(255, 255, 255); // sheets
const QColor kLines(70, 120, 200);  // text on a sheet
const QColor kMetal(196, 202, 214); // blades, clips
const QColor kMetalDark(120, 126, 140);

QPen outline(double width = 1.0)
{
    return QPen(kInk, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// A disc badge with a soft light from above.
void badge(QPainter& p, const QColor& fill, const QColor& rim)
{
    QLinearGradient g(0, 2.5, 0, 21.5);
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill.darker(110));
    // A rim of more than a pixel: a round one never covers a whole pixel
    // where it runs aslant.
    p.setPen(QPen(rim, 1.4));
    p.setBrush(g);
    p.drawEllipse(QRectF(2.7, 2.7, 18.6, 18.6));
}

QPen letterPen(const QColor& c, double width)
{
    return QPen(c, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void drawWeekA(QPainter& p)
{
    badge(p, QColor(36, 104, 214), QColor(16, 44, 120));
    p.setBrush(Qt::NoBrush);
    p.setPen(letterPen(Qt::white, 2.4));
    QPainterPath a;
    a.moveTo(7.6, 17.6);
    a.lineTo(12, 6.2);
    a.lineTo(16.4, 17.6);
    p.drawPath(a);
    p.drawLine(QPointF(9.4, 13.6), QPointF(14.6, 13.6));
}

void drawWeekB(QPainter& p)
{
    badge(p, QColor(34, 150, 64), QColor(14, 84, 32));
    p.setBrush(Qt::NoBrush);
    p.setPen(letterPen(Qt::white, 2.2));
    QPainterPath b;
    b.moveTo(9.2, 6.6);
    b.lineTo(12.4, 6.6);
    b.arcTo(QRectF(10.0, 6.6, 4.8, 4.8), 90, -180);
    b.lineTo(9.2, 11.4);
    b.moveTo(9.2, 11.4);
    b.lineTo(13.0, 11.4);
    b.arcTo(QRectF(10.2, 11.4, 5.8, 6.0), 90, -180);
    b.lineTo(9.2, 17.4);
    p.drawPath(b);
    p.drawLine(QPointF(9.2, 5.5), QPointF(9.2, 18.5));
}

void drawHelp(QPainter& p)
{
    badge(p, QColor(250, 196, 30), QColor(112, 72, 0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(24, 40, 110), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath q;
    q.moveTo(9.0, 9.6);
    q.arcTo(QRectF(9.0, 6.4, 6.2, 6.2), 180, -250);
    q.quadTo(QPointF(12.1, 12.6), QPointF(12.1, 14.2));
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 40, 110));
    p.drawEllipse(QPointF(12.1, 17.4), 1.45, 1.45);
}

void drawPrinter(QPainter& p)
{
    // The sheet going in, the body, the printed sheet coming out.
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    QLinearGradient body(0, 8.5, 0, 17.5);
    body.setColorAt(0, QColor(232, 234, 240));
    body.setColorAt(1, QColor(160, 166, 182));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 190, 80));
    p.drawRect(QRectF(17, 10, 2, 2));
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 13.5, 11, 8));
    p.setPen(QPen(kLines, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (double y : {16.0, 18.0, 20.0})
        p.drawLine(QPointF(8, y), QPointF(y == 20.0 ? 12 : 16, y));
}

void drawPerson(QPainter& p)
{
    // Shoulders in a blue jumper, a face, brown hair.
    p.setPen(outline());
    p.setBrush(QColor(44, 112, 220));
    QPainterPath body;
    body.moveTo(3.5, 21.5);
    body.lineTo(3.5, 19.0);
    body.cubicTo(3.5, 15.0, 7.0, 13.5, 12.0, 13.5);
    body.cubicTo(17.0, 13.5, 20.5, 15.0, 20.5, 19.0);
    body.lineTo(20.5, 21.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(255, 214, 176));
    p.drawEllipse(QRectF(7.5, 2.5, 9, 10));
    p.setBrush(QColor(120, 70, 30));
    QPainterPath hair;
    hair.moveTo(7.5, 7.5);
    hair.cubicTo(7.5, 1.5, 16.5, 1.5, 16.5, 7.5);
    hair.cubicTo(14.0, 6.0, 11.0, 5.0, 7.5, 7.5);
    p.drawPath(hair);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(10.5, 8.8), 0.8, 0.8);
    p.drawEllipse(QPointF(13.5, 8.8), 0.8, 0.8);
    p.setPen(QPen(QColor(170, 60, 50), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10.3, 8.6, 3.4, 2.4), 200 * 16, 140 * 16);
}

void drawScissors(QPainter& p)
{
    // Blades crossing at the pivot, red handles below.
    auto blade = [&](QPointF from, QPointF to) {
        p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        p.setPen(QPen(kMetal, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    };
    blade(QPointF(9.2, 14.4), QPointF(16.2, 4.2));
    blade(QPointF(14.8, 14.4), QPointF(7.8, 4.2));
    p.setBrush(Qt::NoBrush);
    for (double cx : {7.9, 16.1}) {
        p.setPen(QPen(kInk, 3.2));
        p.drawEllipse(QPointF(cx, 17.2), 2.5, 2.5);
        p.setPen(QPen(QColor(226, 40, 40), 1.6));
        p.drawEllipse(QPointF(cx, 17.2), 2.5, 2.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 10.6), 1.2, 1.2);
}

void sheet(QPainter& p, const QRectF& r, const QColor& lines, int count)
{
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(lines, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + 3.0 + 2.0 * i;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - (i == count - 1 ? 4 : 2), y));
    }
}

void drawCopy(QPainter& p)
{
    sheet(p, QRectF(3.5, 2.5, 11, 14), QColor(150, 154, 170), 5);
    sheet(p, QRectF(9.5, 7.5, 11, 14), kLines, 5);
}

void drawPaste(QPainter& p)
{
    // A clipboard with a sheet under its clip.
    p.setPen(outline());
    p.setBrush(QColor(196, 128, 60));
    p.drawRoundedRect(QRectF(3.5, 4.5, 17, 17), 1.5, 1.5);
    sheet(p, QRectF(6.5, 7.5, 11, 12), kLines, 5);
    p.setPen(outline());
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(8.5, 2.5, 7, 4), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kMetalDark);
    p.drawRect(QRectF(10, 4, 4, 1));
}

void drawExit(QPainter& p)
{
    // A door, and a green arrow going out of it.
    p.setPen(outline());
    p.setBrush(QColor(150, 92, 44));
    p.drawRect(QRectF(3.5, 2.5, 10, 19));
    p.setBrush(QColor(190, 126, 66));
    p.drawRect(QRectF(5.5, 4.5, 6, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 60));
    p.drawEllipse(QPointF(10.0, 12.5), 1.0, 1.0);
    p.setPen(outline());
    p.setBrush(QColor(52, 176, 72));
    QPainterPath arrow;
    arrow.moveTo(9.5, 10.5);
    arrow.lineTo(14.5, 10.5);
    arrow.lineTo(14.5, 7.0);
    arrow.lineTo(20.5, 12.5);
    arrow.lineTo(14.5, 18.0);
    arrow.lineTo(14.5, 14.5);
    arrow.lineTo(9.5, 14.5);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

// A background shrunk into a framed miniature: 18 x 12 units inside a frame
// of one, box-averaged (the same on every machine) with a little more
// colour, so that the tiny picture reads at a glance.
QImage miniature(const QImage& background, int scale)
{
    const int size = 24 * scale;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QRect frame(2 * scale, 5 * scale, 20 * scale, 14 * scale);
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            img.setPixel(x, y, kInk.rgb());
    const QRect inside = frame.adjusted(scale, scale, -scale, -scale);
    const QImage src = background.convertToFormat(QImage::Format_RGB32);
    const int w = inside.width(), h = inside.height();
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx)
            img.setPixel(inside.left() + tx, inside.top() + ty, miniaturePixel(src, tx, ty, w, h).rgb());
    return img;
}

// The light rim: every transparent pixel within a pixel (two at 48 x 48) of
// the drawing takes a near-white of the drawing's strength there, beneath it.
QImage withRim(const QImage& drawn, int scale)
{
    const QImage in = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size(), QImage::Format_ARGB32);
    const int reach = scale;
    const double radius = scale + 0.25;
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x) {
            int strongest = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= in.width() || ny >= in.height())
                        continue;
                    if (dx * dx + dy * dy > radius * radius)
                        continue;
                    strongest = std::max(strongest, qAlpha(in.pixel(nx, ny)));
                }
            const int rimAlpha = strongest * 235 / 255;
            // The drawing over the rim (both premultiplied by hand).
            const QRgb top = in.pixel(x, y);
            const int ta = qAlpha(top);
            const int a = ta + rimAlpha * (255 - ta) / 255;
            if (a == 0) {
                out.setPixel(x, y, 0);
                continue;
            }
            auto channel = [&](int t, int rim) {
                const int premultiplied = t * ta + rim * rimAlpha * (255 - ta) / 255;
                return std::clamp((premultiplied + a / 2) / a, 0, 255);
            };
            out.setPixel(x, y, qRgba(channel(qRed(top), 250), channel(qGreen(top), 251), channel(qBlue(top), 253), a));
        }
    return out;
}

using Painting = void (*)(QPainter&);

Painting paintingOf(int index)
{
    switch (index) {
    case 1: return drawPrinter;
    case 2: return drawWeekA;
    case 3: return drawWeekB;
    case 10: return drawPerson;
    case 16: return drawHelp;
    case 19: return drawScissors;
    case 20: return drawCopy;
    case 21: return drawPaste;
    case 25: return drawExit;
    default: return nullptr;
    }
}

} // namespace

bool hasLargeIcon(int index)
{
    return (index >= 4 && index <= 9) || paintingOf(index) != nullptr;
}

QImage drawLargeIcon(int index, const std::vector<QImage>& backgrounds, int scale)
{
    if (index >= 4 && index <= 9)
        return withRim(miniature(backgrounds.at(static_cast<size_t>(index - 4)), scale), scale);
    const Painting painting = paintingOf(index);
    if (!painting) {
        std::fprintf(stderr, "artgen: no large picture %d\n", index);
        std::abort();
    }
    QImage img(24 * scale, 24 * scale, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        painting(p);
    }
    return withRim(img, scale);
}

} // namespace artgen
