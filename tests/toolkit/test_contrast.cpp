// SPDX-License-Identifier: GPL-3.0-or-later
// The readable colours are those that the contrast ratios worked out with
// the C library's pow give, to the last bit of every channel: for random
// colours, grounds and palettes, and for ratios asked for that are exactly
// a colour's own, where only the exact ratio can say.
#include "suite.h"
#include "toolkit/contrast.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <cmath>

namespace
{

// The colours as worked out before, every ratio from pow.
namespace withPow
{

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double ratio(const QColor& a, const QColor& b)
{
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor readableTextOn(const QColor& background)
{
    return ratio(background, Qt::black) >= ratio(background, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

toolkit::Highlight readableHighlight(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const bool dark = readableTextOn(base) == QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::black) : QColor(Qt::white);
    QColor fill = palette.color(QPalette::Active, QPalette::Highlight).toHsl();
    if (!fill.isValid())
        fill = QColor(0x1f, 0x5f, 0xa8).toHsl();
    for (int step = 0; step < 100; ++step) {
        if (ratio(fill, base) >= 3.0 && ratio(fill, text) >= 7.0)
            return {fill.toRgb(), text};
        const float l = fill.lightnessF() + (dark ? 0.01f : -0.01f);
        if (l < 0.0f || l > 1.0f)
            break;
        fill.setHslF(fill.hslHueF() < 0 ? 0.0f : fill.hslHueF(), fill.hslSaturationF(), l);
    }
    return dark ? toolkit::Highlight{QColor(0x9e, 0xcb, 0xff), QColor(Qt::black)}
                : toolkit::Highlight{QColor(0x1f, 0x5f, 0xa8), QColor(Qt::white)};
}

QColor standingOut(const QColor& colour, const QColor& ground, double wanted)
{
    QColor c = colour.isValid() ? colour.toHsl() : QColor(Qt::gray).toHsl();
    const double step = readableTextOn(ground) == QColor(Qt::black) ? -0.01 : 0.01;
    for (int i = 0; i < 101; ++i) {
        if (const QColor drawn(c.toRgb().rgb()); ratio(drawn, ground) >= wanted)
            return drawn;
        const float l = c.lightnessF() + static_cast<float>(step);
        if (l < 0.0f || l > 1.0f)
            break;
        c.setHslF(c.hslHueF() < 0 ? 0 : c.hslHueF(), c.hslSaturationF(), l);
    }
    return readableTextOn(ground);
}

} // namespace withPow

// A colour of sixteen bits a channel, or of eight (as most grounds are).
QColor randomColour(QRandomGenerator& random)
{
    if (random.bounded(2))
        return QColor(random.bounded(256), random.bounded(256), random.bounded(256));
    return QColor::fromRgba64(static_cast<quint16>(random.bounded(65536)), static_cast<quint16>(random.bounded(65536)),
                              static_cast<quint16>(random.bounded(65536)));
}

QString named(const QColor& c)
{
    const QRgba64 v = c.toRgb().rgba64();
    return QStringLiteral("%1,%2,%3").arg(v.red()).arg(v.green()).arg(v.blue());
}

} // namespace

class ContrastTests : public QObject
{
    Q_OBJECT

private slots:
    void textOnAnyGround()
    {
        QRandomGenerator random(26);
        for (int i = 0; i < 30000; ++i) {
            const QColor ground = i < 256 ? QColor(i, i, i) : randomColour(random);
            QVERIFY2(toolkit::readableTextOn(ground) == withPow::readableTextOn(ground), qPrintable(named(ground)));
        }
    }

    void aColourStandingOutFromItsGround()
    {
        QRandomGenerator random(2026);
        for (int i = 0; i < 6000; ++i) {
            const QColor colour = randomColour(random), ground = randomColour(random);
            // Half of them asked for exactly the ratio that the colour as
            // drawn has: the first step then stands out by the least it may.
            const double wanted = i % 2 ? std::array{3.0, 3.5, 4.5, 7.0}[random.bounded(4)]
                                        : withPow::ratio(QColor(colour.toHsl().toRgb().rgb()), ground);
            const QColor c = toolkit::standingOut(colour, ground, wanted);
            const QColor expected = withPow::standingOut(colour, ground, wanted);
            QVERIFY2(c == expected, qPrintable(QStringLiteral("%1 on %2 by %3: %4, not %5")
                                                   .arg(named(colour), named(ground))
                                                   .arg(wanted, 0, 'g', 17)
                                                   .arg(named(c), named(expected))));
        }
    }

    void theHighlightOfAnyPalette()
    {
        QRandomGenerator random(7);
        for (int i = 0; i < 3000; ++i) {
            QPalette p;
            p.setColor(QPalette::Active, QPalette::Base, randomColour(random));
            p.setColor(QPalette::Active, QPalette::Highlight, randomColour(random));
            const toolkit::Highlight h = toolkit::readableHighlight(p), expected = withPow::readableHighlight(p);
            QVERIFY2(h.fill == expected.fill && h.text == expected.text,
                     qPrintable(QStringLiteral("%1 on %2")
                                    .arg(named(p.color(QPalette::Active, QPalette::Highlight)),
                                         named(p.color(QPalette::Active, QPalette::Base)))));
        }
    }
};

TOOLKIT_TEST(ContrastTests);

#include "test_contrast.moc"
