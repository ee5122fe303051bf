// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/contrast.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace toolkit
{

namespace
{

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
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
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor readableTextOn(const QColor& background)
{
    return contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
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
        if (contrastRatio(fill, base) >= 3.0 && contrastRatio(fill, text) >= 7.0)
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
        if (const QColor drawn(c.toRgb().rgb()); contrastRatio(drawn, ground) >= ratio)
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
