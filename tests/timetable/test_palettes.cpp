// SPDX-License-Identifier: GPL-3.0-or-later
// The week as it is drawn in a light, a dark and a high-contrast desktop
// palette, measured from the pixels of the real window: text against its
// ground at least 4.5:1, the marks (current cell, running lesson, today)
// at least 3:1 against what is around them; and the toolbars on their band,
// whatever picture lies behind the window: the band plain, the buttons'
// pictures and marks at least 3:1 against it.
#include "mainwindow.h"
#include "toolkit/contrast.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyleFactory>
#include <QTest>

#include <map>

using toolkit::contrastRatio;

namespace
{

QPalette dark()
{
    // What a dark desktop theme hands Qt (as Adwaita's dark one does).
    QPalette p;
    auto set = [&](QPalette::ColorRole r, QColor c) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setColor(g, r, c);
    };
    set(QPalette::Window, QColor(0x35, 0x35, 0x35));
    set(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    set(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    set(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    set(QPalette::Text, Qt::white);
    set(QPalette::Button, QColor(0x35, 0x35, 0x35));
    set(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    set(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    set(QPalette::HighlightedText, Qt::white);
    set(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    set(QPalette::ToolTipText, Qt::white);
    set(QPalette::Light, QColor(0x50, 0x50, 0x50));
    set(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    set(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    set(QPalette::Dark, QColor(0x1b, 0x1b, 0x1b));
    set(QPalette::Shadow, Qt::black);
    return p;
}

QPalette highContrast()
{
    // White on black with a yellow highlight.
    QPalette p(Qt::white, Qt::black, Qt::white, Qt::gray, Qt::gray, Qt::white, Qt::white, Qt::black, Qt::black);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, Qt::yellow);
        p.setColor(g, QPalette::HighlightedText, Qt::black);
        p.setColor(g, QPalette::ButtonText, Qt::white);
        p.setColor(g, QPalette::Button, Qt::black);
    }
    return p;
}

// The colour that most of an area is: its ground.
QColor ground(const QImage& img, const QRect& area)
{
    std::map<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[img.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto [c, n] : count)
        if (n > most) {
            best = c;
            most = n;
        }
    return QColor(best);
}

// The text's colour in an area: of the pixels that differ from the ground,
// the one most apart from it (the middle of a letter's stroke).
QColor ink(const QImage& img, const QRect& area, const QColor& back)
{
    QColor best = back;
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(img.pixel(x, y));
            if (const double k = contrastRatio(c, back); k > most) {
                most = k;
                best = c;
            }
        }
    return best;
}

// A picture on its ground: how far across and down its pixels (those that
// differ from the ground) reach, and the share of its outline that stands
// out from the ground: of the picture's pixels beside the ground, those
// with a pixel of 3:1 against the ground within reach (a dark outline
// behind a light rim counts, as the eye takes them together).
struct Drawing {
    int across = 0, down = 0;
    double outlineAt3 = 0;
};

Drawing drawingIn(const QImage& img, const QRect& area, const QColor& back, int reach)
{
    auto isBack = [&](int x, int y) { return !area.contains(x, y) || img.pixel(x, y) == back.rgb(); };
    QRect extent;
    int edge = 0, strong = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isBack(x, y))
                continue;
            extent |= QRect(x, y, 1, 1);
            if (!isBack(x - 1, y) && !isBack(x + 1, y) && !isBack(x, y - 1) && !isBack(x, y + 1))
                continue;
            ++edge;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx)
                    found =
                        area.contains(x + dx, y + dy) && contrastRatio(QColor(img.pixel(x + dx, y + dy)), back) >= 3.0;
            strong += found;
        }
    return {extent.width(), extent.height(), edge ? double(strong) / edge : 0.0};
}

QDateTime thursdayAt(int h, int m)
{
    return QDateTime(QDate(2026, 12, 24), QTime(h, m));
}

} // namespace

class TestPalettes : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;
    QPalette m_original;

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        m_original = QApplication::palette();
    }
    void cleanup()
    {
        f.close();
        QApplication::setPalette(m_original);
    }

    // Each picture behind the window in each palette (0: a first start, which
    // shows the first picture), the toolbars measured on the grabbed window.
    void toolbarsStandOutOnEveryPicture_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("picture");
        const std::pair<const char*, QPalette> palettes[] = {
            {"light", QApplication::style()->standardPalette()}, {"dark", dark()}, {"high contrast", highContrast()}};
        for (const auto& [name, palette] : palettes)
            for (int n = 0; n <= 6; ++n)
                QTest::addRow("%s, picture %d", name, n) << palette << n;
    }

    void toolbarsStandOutOnEveryPicture()
    {
        QFETCH(QPalette, palette);
        QFETCH(int, picture);
        QApplication::setPalette(palette);
        f.open(QStringLiteral("TESTI"), QString::number(picture));
        QStringList wrong;
        auto need = [&](bool ok, const QString& what) {
            if (!ok)
                wrong << what;
        };
        // As opened (the A week), and once more with the B week shown, so
        // that each week button is measured marked and unmarked.
        for (const char* const w : {"A", "B"}) {
            const QString week = QString::fromLatin1(w);
            if (week == QLatin1String("B"))
                f.sisus().Toolbar2()->button(week)->click();
            QCoreApplication::processEvents();
            const QImage img = f.w->grab().toImage();
            const qreal dpr = img.devicePixelRatio();
            auto pixels = [&](QRect r) { return QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect(); };
            for (toolkit::Toolbar* bar : {f.sisus().Toolbar1(), f.sisus().Toolbar2()}) {
                QVERIFY(bar->band() && bar->band()->isVisible());
                const QRect band = pixels(bar->band()->geometry());
                const QColor plain(bar->bandColour().rgb());
                // Plain: the strips of band above and below the buttons, away
                // from its rounded corners, are all of the band's colour.
                const int m = int(toolkit::Toolbar::bandMargin * dpr);
                int off = 0, all = 0;
                for (const QRect strip :
                     {QRect(band.left() + 2 * m, band.top() + 2, band.width() - 4 * m, m - 2),
                      QRect(band.left() + 2 * m, band.bottom() - m + 1, band.width() - 4 * m, m - 2)})
                    for (int y = strip.top(); y <= strip.bottom(); ++y)
                        for (int x = strip.left(); x <= strip.right(); ++x, ++all)
                            off += img.pixel(x, y) != plain.rgb();
                need(all > 0 && off == 0, QStringLiteral("%1: %2 of %3 pixels of the band not plain")
                                              .arg(bar->objectName())
                                              .arg(off)
                                              .arg(all));
                for (int i = 1; i <= bar->count(); ++i) {
                    toolkit::ToolbarButton* b = bar->button(i);
                    if (b->isSeparator())
                        continue;
                    const QString what = week + QStringLiteral(": ") + bar->objectName() + QLatin1Char(' ') + b->key();
                    const QRect r = pixels(QRect(b->mapTo(f.w.get(), QPoint(0, 0)), b->size()));
                    need(b->width() >= 24 && b->height() >= 24, what + QStringLiteral(" smaller than 24 x 24"));
                    // The current picture (the first at a first start) and
                    // the week shown are marked, by a frame at the button's
                    // edge; elsewhere the band shows there.
                    const bool chosen = bar == f.sisus().Toolbar1() ? i == std::max(picture, 1) : b->key() == week;
                    const QColor edge(img.pixel(r.left(), r.center().y()));
                    if (chosen) {
                        need(contrastRatio(edge, plain) >= 3.0,
                             what + QStringLiteral(" mark %1:1").arg(contrastRatio(edge, plain), 0, 'f', 2));
                        continue;
                    }
                    need(edge.rgb() == plain.rgb(), what + QStringLiteral(" marked though not chosen"));
                    // The picture on the band.
                    const Drawing d = drawingIn(img, r, plain, int(2 * dpr));
                    if (qEnvironmentVariableIsSet("VIIKKARI_SHOTS"))
                        qInfo("%s: %s outline %.0f %% at 3:1, %d x %d", QTest::currentDataTag(), qPrintable(what),
                              100 * d.outlineAt3, d.across, d.down);
                    // Drawn for the button's size, not a 16 x 16 picture.
                    need(d.across >= int(18 * dpr) && d.down >= int(14 * dpr),
                         what + QStringLiteral(" drawn only %1 x %2").arg(d.across).arg(d.down));
                    need(d.outlineAt3 >= 0.95,
                         what + QStringLiteral(" outline %1 % at 3:1").arg(int(100 * d.outlineAt3)));
                }
            }
            if (!wrong.isEmpty() && qEnvironmentVariableIsSet("VIIKKARI_SHOTS"))
                img.save(qEnvironmentVariable("VIIKKARI_SHOTS") + QStringLiteral("/toolbar-") +
                         QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                         QLatin1Char('-') + week + QStringLiteral(".png"));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void gridReadsInEveryPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << dark();
        QTest::newRow("high contrast") << highContrast();
    }

    void gridReadsInEveryPalette()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        f.open();
        // A Thursday at 9.20: the lessons of 9.00 run, Torstai is today.
        // The subjects whose pastel colours went under white text.
        const QStringList aineet = {QStringLiteral("Terveystieto"), QStringLiteral("Ruokailu"),
                                    QStringLiteral("Uskonto"),      QStringLiteral("Kemia"),
                                    QStringLiteral("Biologia"),     QStringLiteral("Liikunta")};
        const char* paivat[] = {"Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai"};
        for (int i = 0; i < aineet.size(); ++i)
            testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET %1='%2' WHERE tunti=%3")
                                      .arg(QLatin1String(paivat[i % 5]), aineet[i])
                                      .arg(i < 5 ? 3 : 4));
        f.w->haeLukkari(f.firstKid, 1);
        f.kello = [] { return thursdayAt(9, 20); };
        f.sisus().hetki().paivita();
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(6, 5)); // an empty Tuesday cell, 13.00
        QTRY_VERIFY(g->hasFocus());
        QCoreApplication::processEvents();
        const QImage img = g->viewport()->grab().toImage();
        const qreal dpr = img.devicePixelRatio();
        auto area = [&](int row, int column) {
            const QRect r = g->visualRect(g->model()->index(row, column));
            return QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect().adjusted(1, 1, -2, -2);
        };

        QStringList wrong;
        auto need = [&](double k, double least, const QString& what) {
            if (qEnvironmentVariableIsSet("VIIKKARI_SHOTS"))
                qInfo("%s: %s %.2f:1", QTest::currentDataTag(), qPrintable(what), k);
            if (k < least)
                wrong << QStringLiteral("%1 %2:1").arg(what).arg(k, 0, 'f', 2);
        };
        // Each subject's text on its colour, away from the running lesson's
        // frame (row 2 runs: 9.00).
        for (int i = 0; i < aineet.size(); ++i) {
            const QRect r = area(i < 5 ? 2 : 3, 4 + i % 5).adjusted(4, 4, -4, -4);
            const QColor back = ground(img, r);
            need(contrastRatio(ink(img, r, back), back), 4.5, aineet[i]);
        }
        // A start time on the grid's ground.
        {
            const QRect r = area(5, 3);
            const QColor back = ground(img, r);
            need(contrastRatio(ink(img, r, back), back), 4.5, QStringLiteral("start time"));
        }
        // The current cell's highlight against the empty cell beside it.
        const QColor current = ground(img, area(6, 5));
        const QColor empty = ground(img, area(6, 6));
        need(contrastRatio(current, empty), 3.0, QStringLiteral("current cell against its neighbour"));
        // The running lesson's frame: against its inner line, and the pair
        // against the coloured cell it frames.
        {
            // The frame is as thick as a twelfth of the row, 2 or 3 pixels.
            const QRect r = g->visualRect(g->model()->index(2, 4));
            const int w = std::clamp(r.height() / 12, 2, 3);
            const QRect cell = area(2, 4);
            const QColor frame(img.pixel(cell.center().x(), int((r.top() + w / 2) * dpr)));
            const QColor line(img.pixel(cell.center().x(), int((r.top() + w) * dpr + dpr / 2)));
            const QColor back = ground(img, cell.adjusted(6, 6, -6, -6));
            need(contrastRatio(frame, line), 3.0, QStringLiteral("lesson frame against its inner line"));
            need(std::max(contrastRatio(frame, back), contrastRatio(line, back)), 3.0,
                 QStringLiteral("lesson frame against the cell"));
        }
        // The current cell's text.
        QTest::keyClicks(g, QStringLiteral("Matikka"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        {
            const QImage after = g->viewport()->grab().toImage();
            const QRect r = area(6, 5);
            const QColor back = ground(after, r);
            need(contrastRatio(ink(after, r, back), back), 4.5, QStringLiteral("text in the current cell"));
            if (qEnvironmentVariableIsSet("VIIKKARI_SHOTS"))
                after.copy(r)
                    .scaled(r.size() * 4)
                    .save(qEnvironmentVariable("VIIKKARI_SHOTS") + QStringLiteral("/after-") +
                          QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png"));
        }
        // The day headers: text on each, today's apart from the others.
        QHeaderView* h = g->horizontalHeader();
        const QImage head = h->viewport()->grab().toImage();
        auto section = [&](int column) {
            const QRect r(h->sectionViewportPosition(column), 0, h->sectionSize(column), h->height());
            return QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect().adjusted(2, 2, -3, -3);
        };
        const QColor tiistai = ground(head, section(5));
        const QColor torstai = ground(head, section(7));
        need(contrastRatio(ink(head, section(5), tiistai), tiistai), 4.5, QStringLiteral("day header"));
        need(contrastRatio(ink(head, section(7), torstai), torstai), 4.5, QStringLiteral("today's header"));
        need(contrastRatio(tiistai, torstai), 3.0, QStringLiteral("today's header against the others"));
        if (!wrong.isEmpty() && qEnvironmentVariableIsSet("VIIKKARI_SHOTS")) {
            img.save(qEnvironmentVariable("VIIKKARI_SHOTS") + QLatin1Char('/') +
                     QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png"));
            head.save(qEnvironmentVariable("VIIKKARI_SHOTS") + QLatin1Char('/') +
                      QLatin1String(QTest::currentDataTag()) + QStringLiteral("-head.png"));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestPalettes)
#include "test_palettes.moc"
