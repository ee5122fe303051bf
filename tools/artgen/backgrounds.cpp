// SPDX-License-Identifier: GPL-3.0-or-later
#include "backgrounds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace artgen
{
namespace
{

// Paints the six background pictures entirely in code, with QPainter, fixed coordinates and seeded
// random numbers. drawBackground() picks a scene by number; the scene takes a white canvas and
// paints from back to front, so the order of the calls decides what covers what. Helpers work on
// the scene's painter and hand nothing back but the pen and brush they leave set, which the next
// drawing call inherits unless it sets its own. Each scene starts its own Rng from a constant, so
// one more or one fewer draw changes every later random value in that scene but none in the
// others.
constexpr double W = kBackgroundWidth;
constexpr double H = kBackgroundHeight;
constexpr double kPi = std::numbers::pi;

// A small generator of our own: the standard distributions differ between libraries, and the
// pictures must come out the same everywhere.
class Rng
{
public:
    // The product wraps modulo 2^32, which unsigned arithmetic allows. Adding 1 keeps seed 0 from
    // giving state 0, which next() could never leave, because shifting and xoring zero yields zero
    // again.
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    // Steps the state by three xor-shifts, then scales its low 24 bits to a fraction. The result
    // can be 0 but stays below 1: the largest value is 0xffffff / 0x1000000.
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 0xffffff) / double(0x1000000);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    // Needs n above zero. A draw of 0.5 with n = 3 gives 1.5, cut to 1; as next() stays below 1,
    // the results run from 0 to n - 1 and can index an array of n entries directly.
    int pick(int n) { return static_cast<int>(next() * n) % n; }

private:
    uint32_t m_state;
};

// A new QImage of a given size holds undefined pixels, so it is filled before anything blends onto
// it. The format keeps no alpha: translucent colours mix with what is already painted, and the
// finished picture is opaque.
QImage canvas()
{
    QImage img(kBackgroundWidth, kBackgroundHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Fills the full width between y0 and y1. The stops are fractions of that band, not of the
// picture: with a band from 0 to 352, a stop at 0.75 lies at y = 264. fillRect() takes its own
// brush, so the painter's pen and brush stay as they were.
void verticalGradient(QPainter& p, std::initializer_list<std::pair<double, QColor>> stops, double y0 = 0, double y1 = H)
{
    QLinearGradient g(0, y0, 0, y1);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(QRectF(0, y0, W, y1 - y0), g);
}

// The outer stop has the same colour with alpha 0, so the light fades out just at the ellipse's
// edge and shows no rim. It leaves no pen and the gradient as brush: callers that draw a disc next
// rely on the missing pen, but must set a brush first.
void glow(QPainter& p, QPointF centre, double radius, QColor colour)
{
    QRadialGradient g(centre, radius);
    QColor clear = colour;
    clear.setAlpha(0);
    g.setColorAt(0, colour);
    g.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A cumulus: a flat-bottomed row of puffs, with a slightly bluish shade under the white.
void cloud(QPainter& p, QPointF at, double size, int alpha, Rng& rng)
{
    QPainterPath path;
    // Gives 4, 5 or 6 puffs. With the one draw per puff below, a cloud uses 5 to 7 random values,
    // so adding or moving a cloud alters the ones painted after it.
    const int puffs = 4 + rng.pick(3);
    const double width = size * 2.6;
    path.addRoundedRect(QRectF(at.x() - width / 2, at.y() - size * 0.35, width, size * 0.55), size * 0.27, size * 0.27);
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        const double x = at.x() - width / 2 + width * t;
        // Makes the middle puffs larger than the outer ones. With four puffs t is 0.125, 0.375,
        // 0.625 and 0.875, the sine about 0.38, 0.92, 0.92 and 0.38, and the radius before the
        // random factor about 0.47 or 0.67 of size.
        const double bulge = std::sin(t * kPi);
        const double r = size * (0.32 + 0.38 * bulge) * rng.range(0.85, 1.15);
        path.addEllipse(QPointF(x, at.y() - r * 0.55), r, r);
    }
    // The puffs overlap each other and the base. The default odd-even rule would leave holes where
    // two shapes overlap; the winding rule counts them as filled, and simplified() then merges
    // everything into one outline. It must be set before that call.
    path.setFillRule(Qt::WindingFill);
    const QPainterPath shape = path.simplified();

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 218, 240, alpha));
    // The shade goes first and a little lower, so that the white shape covers most of it and a
    // bluish rim remains below. At a low alpha it also shows through the white.
    p.drawPath(shape.translated(0, size * 0.12));
    QLinearGradient g(0, at.y() - size * 1.1, 0, at.y() + size * 0.3);
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(0.7, QColor(250, 252, 255, alpha));
    g.setColorAt(1, QColor(228, 238, 250, alpha));
    p.setBrush(g);
    p.drawPath(shape);
}

// Draws two arcs that meet at the given point, with wing tips size to either side, so the span is
// twice size.
void bird(QPainter& p, QPointF at, double size, QColor colour)
{
    QPainterPath path;
    path.moveTo(at.x() - size, at.y() - size * 0.3);
    path.quadTo(at.x() - size * 0.45, at.y() - size * 0.75, at.x(), at.y());
    path.quadTo(at.x() + size * 0.45, at.y() - size * 0.75, at.x() + size, at.y() - size * 0.3);
    // The lower limit keeps small birds from fading away: size 5 would give a width of 0.9 and
    // gets 1.2, while size 8 gives 1.44.
    p.setPen(QPen(colour, std::max(1.2, size * 0.18), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The path is open, but a brush left over from earlier drawing would still fill it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The outline of rolling hills: a sum of gentle waves above baseline, filled down to the lower edge.
QPainterPath hills(double baseline, double amplitude, double phase, double waves)
{
    QPainterPath path;
    path.moveTo(0, H);
    for (int x = 0; x <= kBackgroundWidth; x += 4) {
        // W is a double, so this is a true fraction from 0 to 1; dividing by the integer width
        // would give 0 for nearly every x.
        const double t = x / W;
        const double y = baseline - amplitude * (0.65 * std::sin(2 * kPi * (t * waves + phase)) +
                                                 0.35 * std::sin(2 * kPi * (t * waves * 2.3 + phase * 1.7)));
        path.lineTo(x, y);
    }
    path.lineTo(W, H);
    path.closeSubpath();
    return path;
}

// The gradient spans the path's bounding box, from the highest crest to the lower edge of the
// picture, so only that crest gets the pure top colour and lower ones start a little further into
// the blend.
void fillHills(QPainter& p, const QPainterPath& path, QColor top, QColor bottom)
{
    const QRectF r = path.boundingRect();
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

void flower(QPainter& p, QPointF at, double r, QColor petals, QColor heart)
{
    // The stem is drawn first, from the centre downwards, so that petals and heart cover its upper
    // end.
    p.setPen(QPen(QColor(80, 150, 60), std::max(1.0, r * 0.3)));
    p.drawLine(at, at + QPointF(0, r * 3));
    p.setPen(Qt::NoPen);
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        // Places the petals 72 degrees apart, the first pointing straight up because y grows
        // downwards. They lie 0.75 r out with radius 0.6 r, so the blossom reaches 1.35 r and
        // leaves a small gap in the middle, which the heart closes.
        const double a = 2 * kPi * i / 5 - kPi / 2;
        p.drawEllipse(at + QPointF(std::cos(a) * r * 0.75, std::sin(a) * r * 0.75), r * 0.6, r * 0.6);
    }
    p.setBrush(heart);
    p.drawEllipse(at, r * 0.45, r * 0.45);
}

// The foot is the middle of the trunk's lower end, and everything grows up from there. The crown's
// top is 1.75 times size above it: a tree of size 34 is 59.5 high. The trunk comes first, so the
// crown hides its upper part.
void tree(QPainter& p, QPointF foot, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 100, 70));
    p.drawRoundedRect(QRectF(foot.x() - size * 0.09, foot.y() - size * 0.9, size * 0.18, size * 0.9), 2, 2);
    // One gradient serves all three ellipses and is placed in picture coordinates, so the shading
    // runs on across their overlaps and they read as a single crown lit from the upper left.
    QRadialGradient g(foot + QPointF(-size * 0.15, -size * 1.35), size * 0.75);
    g.setColorAt(0, QColor(150, 205, 110));
    g.setColorAt(1, QColor(85, 160, 75));
    p.setBrush(g);
    p.drawEllipse(foot + QPointF(0, -size * 1.15), size * 0.55, size * 0.6);
    p.drawEllipse(foot + QPointF(-size * 0.3, -size * 0.85), size * 0.4, size * 0.35);
    p.drawEllipse(foot + QPointF(size * 0.3, -size * 0.85), size * 0.4, size * 0.35);
}

// Walks round the centre and takes the outer and inner radius in turn: five points make ten
// corners, 36 degrees apart. With turn 0, in radians, the first tip points up. Pen and brush are
// the caller's.
void star(QPainter& p, QPointF at, double outer, double inner, int points, double turn)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + kPi * i / points - kPi / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        const QPointF q = at + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    p.drawPath(path);
}

void sparkle(QPainter& p, QPointF at, double size, QColor colour)
{
    // The halo must come before the brush is set, since glow() leaves its own gradient there. Its
    // alpha is fixed at 70, whatever alpha the colour brings.
    glow(p, at, size * 1.6, QColor(colour.red(), colour.green(), colour.blue(), 70));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    star(p, at, size, size * 0.22, 4, 0);
}

// ---- 1: blue sky with clouds ----------------------------------------------------------------------
QImage sky()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    verticalGradient(p, {{0, QColor(92, 162, 230)}, {0.45, QColor(146, 198, 242)}, {1, QColor(218, 238, 252)}});

    // A friendly sun in the upper left corner.
    glow(p, QPointF(58, 44), 120, QColor(255, 250, 215, 170));
    glow(p, QPointF(58, 44), 48, QColor(255, 244, 180, 230));
    p.setBrush(QColor(255, 232, 120));
    p.drawEllipse(QPointF(58, 44), 26, 26);
    // Twelve rays, 30 degrees apart, run from 34 to 44 around the disc of radius 26, which leaves
    // a ring of sky between. The offset of 0.13 radians, about 7 degrees, keeps any of them from
    // standing exactly upright or level.
    p.setPen(QPen(QColor(255, 226, 120, 200), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12 + 0.13;
        p.drawLine(QPointF(58 + std::cos(a) * 34, 44 + std::sin(a) * 34),
                   QPointF(58 + std::cos(a) * 44, 44 + std::sin(a) * 44));
    }

    Rng rng(1);
    // Faint clouds far away behind the grid, brighter ones in the margins.
    const QPointF faint[] = {{200, 150}, {430, 120}, {330, 250}, {160, 300}, {520, 290}, {420, 360}};
    // The size is drawn before cloud() starts and takes its own values from the same generator.
    // Reordering the points would therefore change the shapes as well as the places.
    for (QPointF c : faint)
        cloud(p, c, rng.range(22, 30), 120, rng);
    const QPointF margin[] = {{190, 38},  {360, 30},  {540, 46},  {20, 200},  {625, 160}, {10, 360},
                              {630, 330}, {110, 432}, {300, 440}, {470, 428}, {610, 440}};
    for (QPointF c : margin)
        cloud(p, c, rng.range(20, 28), 255, rng);

    const QColor birdColour(60, 90, 140);
    bird(p, QPointF(440, 22), 7, birdColour);
    bird(p, QPointF(458, 14), 5, birdColour);
    bird(p, QPointF(470, 27), 6, birdColour);

    // A kite on the right, its tail fluttering down the margin.
    p.save();
    p.translate(612, 70);
    p.rotate(12);
    QPainterPath kite;
    kite.moveTo(0, -18);
    kite.lineTo(12, 0);
    kite.lineTo(0, 24);
    kite.lineTo(-12, 0);
    kite.closeSubpath();
    p.setPen(QPen(QColor(170, 60, 80), 1.5));
    p.setBrush(QColor(250, 110, 120));
    p.drawPath(kite);
    p.setBrush(QColor(255, 205, 90));
    QPainterPath half;
    // This triangle is the upper right quarter of the kite and the next one the lower left.
    // Painted over the pink shape, they give it a pattern of alternating colours.
    half.moveTo(0, -18);
    half.lineTo(12, 0);
    half.lineTo(0, 0);
    half.closeSubpath();
    p.drawPath(half);
    half = QPainterPath();
    half.moveTo(0, 24);
    half.lineTo(-12, 0);
    half.lineTo(0, 0);
    half.closeSubpath();
    p.drawPath(half);
    QPainterPath tail;
    tail.moveTo(0, 24);
    tail.cubicTo(10, 40, -10, 52, 2, 70);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 90, 100), 1.2));
    p.drawPath(tail);
    p.setPen(Qt::NoPen);
    const QColor bows[] = {QColor(120, 190, 255), QColor(255, 205, 90), QColor(140, 210, 120)};
    for (int i = 0; i < 3; ++i) {
        // Spreads the three bows at a quarter, a half and three quarters of the tail, leaving its
        // ends free. The loop's count must match the bows array.
        const double t = (i + 1) / 4.0;
        const QPointF q = tail.pointAtPercent(t);
        p.setBrush(bows[i]);
        p.drawEllipse(q + QPointF(-3, 0), 3, 1.8);
        p.drawEllipse(q + QPointF(3, 0), 3, 1.8);
    }
    p.restore();
    return img;
}

// ---- 2: green meadow and hills ---------------------------------------------------------------------
QImage meadow()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    verticalGradient(p, {{0, QColor(150, 205, 245)}, {0.5, QColor(215, 238, 250)}, {1, QColor(240, 248, 240)}});
    glow(p, QPointF(585, 48), 110, QColor(255, 250, 210, 180));
    p.setBrush(QColor(255, 236, 130));
    p.drawEllipse(QPointF(585, 48), 24, 24);

    Rng rng(2);
    cloud(p, QPointF(150, 40), 20, 230, rng);
    cloud(p, QPointF(400, 30), 16, 230, rng);
    cloud(p, QPointF(290, 120), 18, 110, rng);

    // The four ranges go from far to near. Each is filled down to the lower edge and covers the
    // foot of the one before, so in another order the near hills would vanish behind the far ones.
    fillHills(p, hills(230, 28, 0.1, 1.3), QColor(188, 225, 160), QColor(165, 212, 140));
    fillHills(p, hills(290, 30, 0.55, 1.1), QColor(160, 212, 125), QColor(135, 196, 105));
    fillHills(p, hills(360, 24, 0.3, 0.9), QColor(128, 196, 98), QColor(98, 172, 78));
    fillHills(p, hills(405, 14, 0.8, 1.6), QColor(104, 180, 80), QColor(80, 156, 64));

    tree(p, QPointF(20, 300), 34);
    tree(p, QPointF(626, 268), 30);
    tree(p, QPointF(600, 360), 40);
    tree(p, QPointF(14, 395), 28);

    // Flowers along the lower edge and up the sides.
    const QColor petals[] = {QColor(255, 255, 255), QColor(255, 220, 90), QColor(255, 150, 190), QColor(190, 160, 255),
                             QColor(255, 180, 120)};
    for (int i = 0; i < 70; ++i) {
        QPointF at(rng.range(0, W), rng.range(392, 446));
        // Every fifth flower, 14 of the 70, is moved to a strip along the left or right side. Its
        // first position has already been drawn and is thrown away, but those draws still count in
        // the random sequence.
        if (i % 5 == 0)
            at = QPointF(rng.next() < 0.5 ? rng.range(2, 32) : rng.range(612, 638), rng.range(250, 446));
        flower(p, at, rng.range(2.2, 3.6), petals[rng.pick(5)], QColor(255, 200, 60));
    }
    // A butterfly or two.
    for (QPointF at : {QPointF(40, 120), QPointF(615, 215)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 80));
        p.drawEllipse(at + QPointF(-5, -3), 5, 4);
        p.drawEllipse(at + QPointF(5, -3), 5, 4);
        p.setBrush(QColor(255, 210, 110));
        p.drawEllipse(at + QPointF(-4, 3), 3.5, 3);
        p.drawEllipse(at + QPointF(4, 3), 3.5, 3);
        p.setBrush(QColor(90, 60, 50));
        p.drawRoundedRect(QRectF(at.x() - 1, at.y() - 5, 2, 10), 1, 1);
    }
    return img;
}

// ---- 3: sunset -----------------------------------------------------------------------------------------
QImage sunset()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = 352;
    verticalGradient(p,
                     {{0, QColor(150, 120, 190)},
                      {0.4, QColor(238, 140, 170)},
                      {0.75, QColor(252, 180, 125)},
                      {1, QColor(255, 222, 150)}},
                     0, horizon);
    glow(p, QPointF(320, horizon), 260, QColor(255, 230, 170, 150));
    glow(p, QPointF(320, horizon), 110, QColor(255, 240, 190, 200));

    // Long thin clouds lit from below.
    Rng rng(3);
    // With no pen set here, the clouds, the sun, the light on the water and the islands all stay
    // without outlines, until the palm sets a pen of its own.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const double y = rng.range(30, 300);
        const double x = rng.range(-40, W);
        const double len = rng.range(90, 220);
        // Turns the height into a tint: lower clouds get more green and look more golden. At y =
        // 150, t is 127 and the green value 190 + 12 = 202; over the whole range it runs from 192
        // to 215.
        const int t = static_cast<int>(y * 255 / 300);
        QLinearGradient g(x, 0, x + len, 0);
        g.setColorAt(0, QColor(255, 200, 200, 0));
        g.setColorAt(0.5, QColor(255, 190 + t / 10, 180, 120));
        g.setColorAt(1, QColor(255, 200, 200, 0));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(x, y, len, rng.range(4, 9)), 4, 4);
    }

    // The sun, half sunk into the sea.
    p.save();
    // The disc is centred on the horizon, so the clip keeps its upper half. The restore below has
    // to follow before the sea is painted, or the clip would cut the water away.
    p.setClipRect(QRectF(0, 0, W, horizon));
    QRadialGradient sun(QPointF(320, horizon - 10), 70);
    sun.setColorAt(0, QColor(255, 245, 175));
    sun.setColorAt(0.8, QColor(255, 205, 110));
    sun.setColorAt(1, QColor(255, 170, 90));
    p.setBrush(sun);
    p.drawEllipse(QPointF(320, horizon), 64, 64);
    p.restore();

    // The sea is opaque and comes after the glows, whose lower halves reach below the horizon and
    // are covered here.
    verticalGradient(p, {{0, QColor(236, 140, 140)}, {0.5, QColor(190, 110, 145)}, {1, QColor(150, 95, 150)}}, horizon,
                     H);
    // The sun's path on the water.
    for (int i = 0; i < 26; ++i) {
        // The gap between streaks grows by 0.3 each time, from 2.65 at the top, so they spread out
        // towards the viewer: i = 0 lies 4 below the horizon and i = 10 lies 44 below. The loop
        // stops once a streak would start under the picture.
        const double y = horizon + 4 + i * i * 0.15 + i * 2.5;
        if (y > H)
            break;
        const double half = 60 - i * 0.8 + rng.range(-12, 12);
        const double x = 320 + rng.range(-10, 10);
        QLinearGradient streak(x - half, 0, x + half, 0);
        streak.setColorAt(0, QColor(255, 225, 160, 0));
        // With i at most 25, the alpha falls from 210 to 60 and cannot go negative. A longer loop
        // would need a smaller factor.
        streak.setColorAt(0.5, QColor(255, 228, 165, 210 - i * 6));
        streak.setColorAt(1, QColor(255, 225, 160, 0));
        p.setBrush(streak);
        p.drawRoundedRect(QRectF(x - half, y, 2 * half, 2.0 + i * 0.12), 1.5, 1.5);
    }
    // Islands at both sides.
    p.setBrush(QColor(120, 80, 130));
    QPainterPath left;
    left.moveTo(0, horizon + 1);
    left.cubicTo(20, horizon - 34, 80, horizon - 30, 120, horizon + 1);
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(500, horizon + 1);
    right.cubicTo(540, horizon - 22, 600, horizon - 46, W, horizon - 40);
    right.lineTo(W, horizon + 1);
    right.closeSubpath();
    p.drawPath(right);
    // A palm on the right island.
    p.setPen(QPen(QColor(110, 70, 120), 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath trunk;
    trunk.moveTo(600, horizon - 36);
    trunk.quadTo(604, horizon - 75, 596, horizon - 105);
    p.setBrush(Qt::NoBrush);
    p.drawPath(trunk);
    p.setPen(QPen(QColor(110, 70, 120), 3, Qt::SolidLine, Qt::RoundCap));
    for (double a : {-2.7, -2.1, -1.3, -0.6, 0.1}) {
        QPainterPath leaf;
        // Must equal the end point of the trunk, or the leaves would float beside it.
        const QPointF top(596, horizon - 105);
        leaf.moveTo(top);
        // The control point is lifted by 10 and the tip lowered by 12, so each leaf rises and then
        // droops. For a = -2.7 the control point is about (-20, -19) from the top and the tip
        // about (-33, 3).
        leaf.quadTo(top + QPointF(std::cos(a) * 22, std::sin(a) * 22 - 10),
                    top + QPointF(std::cos(a) * 36, std::sin(a) * 20 + 12));
        p.drawPath(leaf);
    }
    const QColor birdColour(120, 70, 120);
    bird(p, QPointF(80, 70), 8, birdColour);
    bird(p, QPointF(104, 58), 6, birdColour);
    bird(p, QPointF(96, 84), 5, birdColour);
    return img;
}

// ---- 4: sea and waves ------------------------------------------------------------------------------------
QImage sea()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = 120;
    verticalGradient(p, {{0, QColor(150, 205, 242)}, {1, QColor(225, 243, 252)}}, 0, horizon);
    Rng rng(4);
    cloud(p, QPointF(120, 50), 16, 220, rng);
    cloud(p, QPointF(480, 36), 20, 220, rng);
    glow(p, QPointF(330, 60), 90, QColor(255, 252, 225, 160));
    p.setBrush(QColor(255, 240, 160));
    p.drawEllipse(QPointF(330, 60), 18, 18);
    verticalGradient(p, {{0, QColor(120, 195, 228)}, {0.5, QColor(86, 170, 216)}, {1, QColor(60, 142, 200)}}, horizon,
                     H);

    // Rows of waves, smaller and closer together towards the horizon.
    for (int row = 0; row < 24; ++row) {
        const double t = row / 23.0;
        // The squared term packs the rows near the horizon and spreads them further down. Dividing
        // by 23 makes t run from exactly 0 to exactly 1 over the 24 rows. They are painted from
        // far to near, so nearer waves lie over farther ones.
        const double y = horizon + 6 + (H - horizon) * t * t * 0.92 + t * 14;
        const double amplitude = 1.5 + 6 * t;
        const double length = 30 + 70 * t;
        const double phase = rng.range(0, length);
        QPainterPath crest;
        // Starts and ends one wavelength outside the picture, so neither the ends of the line nor
        // the sides of the body show.
        for (double x = -length; x <= W + length; x += 3) {
            const double u = (x + phase) / length;
            // Position within one wave, from 0 up to 1. At the left end u is negative, and floor()
            // handles that: u = -0.75 gives -0.75 + 1 = 0.25, where cutting off the decimals would
            // leave it negative.
            const double frac = u - std::floor(u);
            // A wave profile with a sharper crest than a sine.
            const double h = amplitude * (1 - std::pow(std::abs(std::sin(kPi * frac)), 0.7));
            // The comparison is exact on purpose: x was set to this very value, so it holds on the
            // first pass only, when the path needs its starting point.
            if (x == -length)
                crest.moveTo(x, y - amplitude + h);
            else
                crest.lineTo(x, y - amplitude + h);
        }
        // The body is a copy, closed below for filling, while the crest stays open so that its
        // stroke draws the wave line alone, without sides or bottom.
        QPainterPath body = crest;
        body.lineTo(W + length, y + amplitude * 2 + 6);
        body.lineTo(-length, y + amplitude * 2 + 6);
        body.closeSubpath();
        QLinearGradient g(0, y - amplitude, 0, y + amplitude * 2 + 6);
        g.setColorAt(0, QColor(140, 210, 236, 150));
        g.setColorAt(1, QColor(140, 210, 236, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(body);
        // Without this the body's gradient would also fill the open crest path.
        p.setBrush(Qt::NoBrush);
        p.setPen(
            QPen(QColor(255, 255, 255, static_cast<int>(110 + 110 * t)), 0.8 + 1.6 * t, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(crest);
    }

    // A little sailing boat on the left and gulls on the right.
    p.save();
    p.translate(46, horizon + 10);
    p.setPen(QPen(QColor(90, 70, 60), 1.2));
    p.setBrush(QColor(200, 90, 70));
    QPainterPath hull;
    hull.moveTo(-16, 0);
    hull.lineTo(16, 0);
    hull.lineTo(11, 6);
    hull.lineTo(-11, 6);
    hull.closeSubpath();
    p.drawPath(hull);
    p.drawLine(QPointF(0, 0), QPointF(0, -30));
    p.setBrush(QColor(255, 255, 250));
    QPainterPath sail;
    sail.moveTo(1.5, -28);
    sail.lineTo(15, -3);
    sail.lineTo(1.5, -3);
    sail.closeSubpath();
    p.drawPath(sail);
    p.setBrush(QColor(255, 215, 90));
    QPainterPath jib;
    jib.moveTo(-1.5, -24);
    jib.lineTo(-12, -3);
    jib.lineTo(-1.5, -3);
    jib.closeSubpath();
    p.drawPath(jib);
    p.restore();
    const QColor gull(80, 100, 130);
    bird(p, QPointF(580, 40), 8, gull);
    bird(p, QPointF(604, 54), 6, gull);
    bird(p, QPointF(560, 62), 5, gull);

    // Bubbles and a fish in the right margin.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 12; ++i) {
        const QPointF at(rng.next() < 0.5 ? rng.range(6, 30) : rng.range(612, 636), rng.range(200, 440));
        const double r = rng.range(2, 5);
        p.setPen(QPen(QColor(235, 250, 255, 200), 1.2));
        p.drawEllipse(at, r, r);
    }
    p.save();
    p.translate(620, 395);
    p.setPen(QPen(QColor(200, 110, 40), 1));
    p.setBrush(QColor(255, 170, 70));
    p.drawEllipse(QPointF(0, 0), 11, 6);
    QPainterPath fin;
    // The fin starts at x = 9, inside the body that reaches to 11, so no gap opens between them.
    // The fish looks left, with its eye at x = -6.
    fin.moveTo(9, 0);
    fin.lineTo(18, -6);
    fin.lineTo(18, 6);
    fin.closeSubpath();
    p.drawPath(fin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 60));
    p.drawEllipse(QPointF(-6, -1.5), 1.5, 1.5);
    p.restore();
    return img;
}

// ---- 5: night sky ------------------------------------------------------------------------------------
QImage night()
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    verticalGradient(p, {{0, QColor(48, 60, 128)}, {0.55, QColor(86, 88, 160)}, {1, QColor(132, 116, 182)}});

    // A faint milky way across the sky.
    p.save();
    p.translate(W / 2, H / 2);
    p.rotate(-20);
    QLinearGradient band(0, -70, 0, 70);
    band.setColorAt(0, QColor(200, 200, 255, 0));
    band.setColorAt(0.5, QColor(200, 200, 255, 45));
    band.setColorAt(1, QColor(200, 200, 255, 0));
    // The band is twice as long as the picture is wide, so that its ends stay outside after the
    // turn.
    p.fillRect(QRectF(-W, -70, 2 * W, 140), band);
    p.restore();

    Rng rng(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 320; ++i) {
        const QPointF at(rng.range(0, W), rng.range(0, H - 40));
        const double r = rng.range(0.5, 1.4);
        const int warm = rng.pick(3);
        const QColor c = warm == 0 ? QColor(255, 240, 200) : warm == 1 ? QColor(220, 230, 255) : QColor(255, 255, 255);
        p.setBrush(QColor(c.red(), c.green(), c.blue(), static_cast<int>(rng.range(120, 255))));
        p.drawEllipse(at, r, r);
    }
    const QPointF sparkles[] = {{40, 30},   {160, 22},  {250, 48}, {420, 18},  {20, 150},  {622, 120}, {16, 260},
                                {628, 250}, {620, 360}, {26, 372}, {200, 420}, {470, 440}, {330, 26}};
    for (QPointF at : sparkles)
        sparkle(p, at, rng.range(5, 9), QColor(255, 248, 210));

    // A crescent moon in the upper right corner.
    const QPointF moon(560, 52);
    glow(p, moon, 90, QColor(255, 250, 220, 90));
    QPainterPath disc;
    disc.addEllipse(moon, 30, 30);
    QPainterPath bite;
    bite.addEllipse(moon + QPointF(13, -9), 27, 27);
    p.setBrush(QColor(255, 242, 185));
    // Cutting the second circle out of the first leaves the real sky, with its stars and glow,
    // inside the curve. Painting over it with a sky colour would not match the gradient there.
    p.drawPath(disc.subtracted(bite));

    // Hills and sleeping houses along the lower edge.
    fillHills(p, hills(428, 12, 0.2, 1.4), QColor(70, 72, 130), QColor(55, 58, 110));
    // A separate generator decides the windows, so changing the number of stars or sparkles does
    // not switch lights on or off.
    Rng houses(55);
    for (double x : {30.0, 120.0, 290.0, 455.0, 590.0}) {
        // Repeats the formula in hills() with the amplitude, phase and wave count of the call
        // above, so each house follows the slope at its x. The baseline is 432 instead of 428,
        // which sinks the houses by 4; change both places together.
        const double y = 432 - 12 * (0.65 * std::sin(2 * kPi * (x / W * 1.4 + 0.2)) +
                                     0.35 * std::sin(2 * kPi * (x / W * 1.4 * 2.3 + 0.2 * 1.7)));
        p.setBrush(QColor(60, 60, 112));
        p.drawRect(QRectF(x - 10, y - 14, 20, 16));
        QPainterPath roof;
        roof.moveTo(x - 13, y - 13);
        roof.lineTo(x, y - 25);
        roof.lineTo(x + 13, y - 13);
        roof.closeSubpath();
        p.drawPath(roof);
        p.setBrush(QColor(255, 215, 110));
        p.drawRect(QRectF(x - 6, y - 10, 5, 5));
        // Each house takes one draw, lit or not. The second window appears for about six in ten;
        // the first is there in every house.
        if (houses.next() < 0.6)
            p.drawRect(QRectF(x + 2, y - 10, 5, 5));
    }
    return img;
}

// ---- 6: school doodles on squared paper ---------------------------------------------------------------
void pencil(QPainter& p, QPointF at, double angle, double length, QColor body)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const double w = length * 0.16;
    p.setPen(QPen(body.darker(150), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 170, 180)); // eraser
    p.drawRoundedRect(QRectF(-length / 2, -w / 2, length * 0.12, w), 2, 2);
    p.setBrush(QColor(200, 200, 210)); // ferrule
    p.drawRect(QRectF(-length / 2 + length * 0.12, -w / 2, length * 0.07, w));
    p.setBrush(body);
    p.drawRect(QRectF(-length / 2 + length * 0.19, -w / 2, length * 0.61, w));
    p.setPen(QPen(body.lighter(125), 1));
    p.drawLine(QPointF(-length / 2 + length * 0.2, -w / 6), QPointF(length * 0.3 - 1, -w / 6));
    QPainterPath tip;
    tip.moveTo(length * 0.3, -w / 2);
    tip.lineTo(length / 2, 0);
    tip.lineTo(length * 0.3, w / 2);
    tip.closeSubpath();
    p.setPen(QPen(body.darker(150), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(245, 215, 170));
    p.drawPath(tip);
    QPainterPath lead;
    // At 0.44 of the length the wooden tip has narrowed to 0.15 w on either side of the axis, so
    // these corners lie exactly on its edges and the lead continues the same taper.
    lead.moveTo(length * 0.44, -w * 0.15);
    lead.lineTo(length / 2, 0);
    lead.lineTo(length * 0.44, w * 0.15);
    lead.closeSubpath();
    p.setBrush(body.darker(130));
    p.drawPath(lead);
    p.restore();
}

void book(QPainter& p, QPointF at, double angle, double width, QColor cover)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const double h = width * 1.3;
    p.setPen(QPen(cover.darker(150), 1.2));
    p.setBrush(QColor(250, 250, 245));
    // The pages are painted first and 3 to the right and down, so the cover hides all but a thin
    // rim of them.
    p.drawRect(QRectF(-width / 2 + 3, -h / 2 + 3, width, h));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(-width / 2, -h / 2, width, h), 2, 2);
    p.setBrush(cover.darker(115));
    p.drawRect(QRectF(-width / 2, -h / 2, width * 0.16, h));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(-width * 0.18, -h * 0.3, width * 0.56, h * 0.16), 1.5, 1.5);
    p.restore();
}

void ruler(QPainter& p, QPointF at, double angle, double length)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const double w = length * 0.14;
    p.setPen(QPen(QColor(200, 160, 60), 1.2));
    p.setBrush(QColor(255, 225, 130));
    p.drawRoundedRect(QRectF(-length / 2, -w / 2, length, w), 2, 2);
    p.setPen(QPen(QColor(170, 130, 50), 1));
    // Eleven marks split the length into twelve equal parts. Starting at 1 and stopping before 12
    // leaves the two ends bare, and even marks are longer than odd ones.
    for (int i = 1; i < 12; ++i) {
        const double x = -length / 2 + length * i / 12;
        p.drawLine(QPointF(x, -w / 2), QPointF(x, -w / 2 + (i % 2 == 0 ? w * 0.5 : w * 0.3)));
    }
    p.restore();
}

void apple(QPainter& p, QPointF at, double r)
{
    p.setPen(QPen(QColor(170, 50, 60), 1.2));
    QRadialGradient g(at + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(255, 140, 140));
    g.setColorAt(1, QColor(225, 70, 80));
    p.setBrush(g);
    // Lets the outline be written in units of r around the centre. The four curves run clockwise
    // from the dent at the top and back to it, the left half mirroring the right.
    auto q = [&](double x, double y) { return at + QPointF(x * r, y * r); };
    QPainterPath path;
    path.moveTo(q(0, -0.6));
    path.cubicTo(q(0.6, -1.1), q(1.25, -0.5), q(1.0, 0.3));
    path.cubicTo(q(0.8, 1.0), q(0.3, 1.05), q(0, 0.85));
    path.cubicTo(q(-0.3, 1.05), q(-0.8, 1.0), q(-1.0, 0.3));
    path.cubicTo(q(-1.25, -0.5), q(-0.6, -1.1), q(0, -0.6));
    p.drawPath(path);
    p.setPen(QPen(QColor(120, 80, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at + QPointF(0, -r * 0.7), at + QPointF(r * 0.15, -r * 1.15));
    p.setPen(QPen(QColor(80, 150, 60), 1));
    p.setBrush(QColor(120, 200, 90));
    p.drawEllipse(at + QPointF(r * 0.45, -r * 1.05), r * 0.35, r * 0.18);
}

QImage doodles()
{
    QImage img = canvas();
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(253, 249, 238));
    // Squared paper with a margin line.
    p.setPen(QPen(QColor(205, 222, 242), 1));
    for (int x = 8; x < kBackgroundWidth; x += 16)
        p.drawLine(x, 0, x, kBackgroundHeight);
    for (int y = 8; y < kBackgroundHeight; y += 16)
        p.drawLine(0, y, kBackgroundWidth, y);
    p.setPen(QPen(QColor(250, 180, 190), 2));
    p.drawLine(28, 0, 28, kBackgroundHeight);

    // Switched on only after the grid, so that the straight paper lines stay crisp instead of
    // being smeared over two rows of pixels.
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(6);
    const QColor pastels[] = {QColor(255, 170, 190), QColor(255, 210, 120), QColor(160, 215, 250),
                              QColor(170, 225, 160), QColor(205, 180, 250), QColor(255, 190, 140)};
    // Confetti all over, thinner in the middle where the grid lies.
    for (int i = 0; i < 260; ++i) {
        const QPointF at(rng.range(0, W), rng.range(0, H));
        const bool centre = at.x() > 50 && at.x() < 590 && at.y() > 75 && at.y() < 375;
        // Drops about six in ten pieces in the middle. The extra draw happens only for pieces that
        // lie there, because the test on centre comes first.
        if (centre && rng.next() < 0.6)
            continue;
        QColor c = pastels[rng.pick(6)];
        c.setAlpha(centre ? 150 : 230);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const int kind = rng.pick(3);
        if (kind == 0) {
            p.drawEllipse(at, 2.6, 2.6);
        } else if (kind == 1) {
            p.save();
            p.translate(at);
            p.rotate(rng.range(0, 180));
            p.drawRoundedRect(QRectF(-4, -1.6, 8, 3.2), 1, 1);
            p.restore();
        } else {
            p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath squiggle;
            const double a = rng.range(0, 2 * kPi);
            const QPointF d(std::cos(a) * 4, std::sin(a) * 4);
            // n is d turned by a right angle. The control points lie on opposite sides of the
            // line, which bends it into an S: for a = 0 it runs from (-4, 0) to (4, 0) by way of
            // (-1.2, 4) and (1.2, -4).
            const QPointF n(-d.y(), d.x());
            squiggle.moveTo(at - d);
            squiggle.cubicTo(at - d * 0.3 + n, at + d * 0.3 - n, at + d);
            p.drawPath(squiggle);
        }
    }

    pencil(p, QPointF(110, 32), -8, 96, QColor(255, 190, 70));
    pencil(p, QPointF(18, 130), 80, 70, QColor(120, 190, 250));
    pencil(p, QPointF(620, 300), 100, 80, QColor(140, 210, 120));
    pencil(p, QPointF(380, 430), 4, 90, QColor(250, 140, 170));
    book(p, QPointF(300, 30), -10, 30, QColor(140, 190, 250));
    book(p, QPointF(338, 34), 8, 28, QColor(250, 160, 170));
    book(p, QPointF(610, 60), 12, 34, QColor(170, 215, 150));
    book(p, QPointF(60, 420), -6, 32, QColor(205, 175, 250));
    ruler(p, QPointF(490, 30), 5, 120);
    ruler(p, QPointF(18, 300), 88, 100);
    ruler(p, QPointF(230, 432), -3, 110);
    apple(p, QPointF(585, 430), 11);
    apple(p, QPointF(200, 36), 10);
    p.setPen(QPen(QColor(230, 180, 60), 1.2));
    p.setBrush(QColor(255, 225, 110));
    star(p, QPointF(440, 36), 11, 5, 5, 0.2);
    star(p, QPointF(622, 180), 9, 4, 5, -0.2);
    star(p, QPointF(16, 210), 8, 3.6, 5, 0.1);
    star(p, QPointF(520, 425), 10, 4.5, 5, 0.3);
    p.setPen(QPen(QColor(120, 170, 230), 1.2));
    p.setBrush(QColor(180, 220, 255));
    // A paper plane.
    QPainterPath plane;
    plane.moveTo(600, 390);
    plane.lineTo(636, 372);
    plane.lineTo(616, 404);
    plane.lineTo(612, 394);
    plane.closeSubpath();
    p.drawPath(plane);
    p.setPen(QPen(QColor(120, 170, 230), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    QPainterPath trail;
    trail.moveTo(598, 392);
    trail.cubicTo(580, 400, 585, 370, 560, 380);
    p.drawPath(trail);
    return img;
}

} // namespace

// Numbers 1 to 5 have their own case; 6 and anything else, zero and negative values included, get
// the doodles, so no number is refused.
QImage drawBackground(int number)
{
    switch (number) {
    case 1: return sky();
    case 2: return meadow();
    case 3: return sunset();
    case 4: return sea();
    case 5: return night();
    default: return doodles();
    }
}

} // namespace artgen
