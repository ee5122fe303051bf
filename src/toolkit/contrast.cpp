// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/contrast.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace toolkit
{

namespace
{

// A channel's share of the light, as the sRGB curve gives it.
double linear(double v)
{
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// y to the power 2.4 for y in (0, 1], within a relative 1e-14 of the true
// value, made without the C library: its pow and the tables behind it were
// a fifth of a megabyte of the start, for colours that every start works
// out. The natural logarithm from the series of atanh on the mantissa,
// then the exponential from its Taylor series after taking out powers of 2.
double power24(double y)
{
    auto bits = std::bit_cast<std::uint64_t>(y);
    int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    if (m > 1.4142135623730951) {
        m /= 2;
        ++e;
    }
    const double z = (m - 1) / (m + 1), z2 = z * z;
    double series = 0, term = z;
    for (int k = 0; k < 14; ++k, term *= z2)
        series += term / (2 * k + 1);
    constexpr double ln2hi = 0.6931471803691238, ln2lo = 1.9082149292705877e-10;
    const double x = 2.4 * (e * ln2hi + (e * ln2lo + 2 * series));
    // x = k ln 2 + r, |r| <= ln 2 / 2 (x is at most 0).
    const int k = -static_cast<int>(-x / 0.6931471805599453 + 0.5);
    const double r = (x - k * ln2hi) - k * ln2lo;
    double exp = 1, t = 1;
    for (int n = 1; n <= 17; ++n) {
        t *= r / n;
        exp += t;
    }
    return exp * std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

double linearNear(double v)
{
    return v <= 0.03928 ? v / 12.92 : power24((v + 0.055) / 1.055);
}

template <double (*channel)(double)>
double luminanceBy(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double luminance(const QColor& c)
{
    return luminanceBy<linear>(c);
}

double ratioOf(double x, double y)
{
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Ratios worked out from power24 differ from contrastRatio's by a relative
// 1e-13 at most (and contrastRatio's from the true ones by a few units in
// the last place): two further apart than this compare as contrastRatio's
// would, nearer ones are worked out again by it.
constexpr double tooCloseToCall = 1e-10;

// Whether the colours' contrast ratio is at least `ratio`, as contrastRatio
// says.
bool standsOutBy(const QColor& a, const QColor& b, double ratio)
{
    const double near = ratioOf(luminanceBy<linearNear>(a), luminanceBy<linearNear>(b));
    if (std::abs(near - ratio) > tooCloseToCall * ratio)
        return near > ratio;
    return contrastRatio(a, b) >= ratio;
}

void apply(QWidget* w)
{
    const Highlight h = readableHighlight(QApplication::palette(w));
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, h.fill);
        p.setColor(g, QPalette::HighlightedText, h.text);
    }
    w->setPalette(p);
}

class HighlightKeeper : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched->isWidgetType())
            apply(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    return ratioOf(luminance(a), luminance(b));
}

QColor readableTextOn(const QColor& background)
{
    const double l = luminanceBy<linearNear>(background), white = luminanceBy<linearNear>(Qt::white);
    const double toBlack = ratioOf(l, 0), toWhite = ratioOf(l, white);
    bool black = toBlack > toWhite;
    if (std::abs(toBlack - toWhite) <= tooCloseToCall * std::max(toBlack, toWhite))
        black = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    return black ? QColor(Qt::black) : QColor(Qt::white);
}

bool isDarkBase(const QPalette& palette)
{
    return readableTextOn(palette.color(QPalette::Active, QPalette::Base)) == QColor(Qt::white);
}

Highlight readableHighlight(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const bool dark = isDarkBase(palette);
    // On a light base the highlight goes darker under white text, on a dark
    // one lighter under black text.
    const QColor text = dark ? QColor(Qt::black) : QColor(Qt::white);
    QColor fill = palette.color(QPalette::Active, QPalette::Highlight).toHsl();
    if (!fill.isValid())
        fill = QColor(0x1f, 0x5f, 0xa8).toHsl();
    for (int step = 0; step < 100; ++step) {
        // 7:1 for the text, so that the edges of small letters, drawn in
        // shades between the two, still read at 4.5:1.
        if (standsOutBy(fill, base, 3.0) && standsOutBy(fill, text, 7.0))
            return {fill.toRgb(), text};
        const float l = fill.lightnessF() + (dark ? 0.01f : -0.01f);
        if (l < 0.0f || l > 1.0f)
            break;
        fill.setHslF(fill.hslHueF() < 0 ? 0.0f : fill.hslHueF(), fill.hslSaturationF(), l);
    }
    return dark ? Highlight{QColor(0x9e, 0xcb, 0xff), QColor(Qt::black)}
                : Highlight{QColor(0x1f, 0x5f, 0xa8), QColor(Qt::white)};
}

QColor standingOut(const QColor& colour, const QColor& ground, double ratio)
{
    QColor c = colour.isValid() ? colour.toHsl() : QColor(Qt::gray).toHsl();
    // Away from the ground: darker on a light one, lighter on a dark one.
    const double step = readableTextOn(ground) == QColor(Qt::black) ? -0.01 : 0.01;
    for (int i = 0; i < 101; ++i) {
        // As drawn: eight bits a channel.
        if (const QColor drawn(c.toRgb().rgb()); standsOutBy(drawn, ground, ratio))
            return drawn;
        const float l = c.lightnessF() + static_cast<float>(step);
        if (l < 0.0f || l > 1.0f)
            break;
        c.setHslF(c.hslHueF() < 0 ? 0 : c.hslHueF(), c.hslSaturationF(), l);
    }
    return readableTextOn(ground);
}

QColor blended(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    auto mix = [&](float x, float y) { return static_cast<float>(x + (y - x) * share); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()));
}

void keepReadableHighlight(QWidget* widget)
{
    apply(widget);
    widget->installEventFilter(new HighlightKeeper(widget));
}

} // namespace toolkit
