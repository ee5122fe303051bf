// SPDX-License-Identifier: GPL-3.0-or-later
// Today and now, the subjects' colours and the current week, in the real
// main window over a real file, driven by real keys.
#include "mainwindow.h"
#include "modal.h"
#include "pooledthreads.h"
#include "store/settings.h"
#include "timetable/features/nyt.h"
#include "timetable/features/varit.h"
#include "timetable/features/viikot.h"
#include "toolkit/alarm.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/toolbar.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>

using testutil::scalar;

namespace
{

// Builds the fixed moments on which the tests run. The value is in local time, as a QDateTime made
// from a date and a time is, and the seconds may be left out for a full minute.
QDateTime hetki(int y, int m, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// ---- colour science for the palette checks --------------------------------

double lineaarinen(int c)
{
    // Undoes the sRGB gamma for one channel from 0 to 255 and gives linear light from 0 to 1.
    // Luminance and the matrices below hold only for linear values. Dark channels take the
    // straight piece: 10 gives 0.0392 and goes through the division by 12.92, while 11 gives
    // 0.0431 and goes through the power.
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// WCAG relative luminance and the contrast of black text on the colour.
double kontrastiMustaan(const QColor& c)
{
    // Black has luminance 0, so the lower term of the ratio is just the 0.05 that WCAG adds for
    // stray light. White gives 1.05 / 0.05 = 21, and the limit of 7 used in the palette test needs
    // a luminance of at least 0.30. Green weighs the most, so a pure blue would fail by far.
    const double y = 0.2126 * lineaarinen(c.red()) + 0.7152 * lineaarinen(c.green()) + 0.0722 * lineaarinen(c.blue());
    return (y + 0.05) / 0.05;
}

using Lab = std::array<double, 3>;
using Matriisi = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
const Matriisi protanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Each row gives one output channel from the red, green and blue put in. The rows add up to 1,
// within rounding, so greys and white come through the simulation unchanged.
const Matriisi deuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// Rows and columns are laid out as in the two matrices above, because lab() applies all three in
// the same way.
const Matriisi tritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// Turns an sRGB colour into CIELAB, the space in which de2000() measures. A null matrix means
// normal vision; otherwise the colour is first changed into what the simulated eye sees, and the
// rest of the path is the same for both.
Lab lab(const QColor& c, const Matriisi* m)
{
    // The simulation is defined on linear light, so the channels are linearised before the matrix
    // and not after it.
    std::array<double, 3> rgb = {lineaarinen(c.red()), lineaarinen(c.green()), lineaarinen(c.blue())};
    if (m) {
        // The result goes into a second array because every output channel needs all three old
        // values. Writing into rgb at once would feed a changed red into the sum for green.
        std::array<double, 3> s{};
        // Negative weights can push a channel out of range. Pure blue through the deuteranopia
        // matrix gives a red of -0.228, which is cut to 0, since no screen can show less than no
        // light.
        for (int i = 0; i < 3; ++i)
            s[i] = std::clamp((*m)[i][0] * rgb[0] + (*m)[i][1] * rgb[1] + (*m)[i][2] * rgb[2], 0.0, 1.0);
        rgb = s;
    }
    // Linear sRGB to CIE XYZ for the D65 white. The middle row is the luminance again, with more
    // decimals than in kontrastiMustaan().
    const double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    // CIELAB's cube root, with a straight line near black where the root would be too steep. The
    // two pieces meet at 216/24389: the root gives 6/29, and the line gives (8 + 16) / 116, the
    // same 0.2069.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    // X and Z are divided by those of the D65 white, whose Y is 1. White then gives three ones,
    // and so a lightness of 100 with both colour axes at about 0.
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The CIEDE2000 formula states its hue constants in degrees, while the standard library's
// trigonometry works in radians, so de2000() converts on the way in and on the way out.
double asteina(double r)
{
    return r * 180.0 / M_PI;
}
double radiaaneina(double d)
{
    return d * M_PI / 180.0;
}

// CIEDE2000 colour difference.
double de2000(const Lab& p, const Lab& q)
{
    const double C1 = std::hypot(p[1], p[2]), C2 = std::hypot(q[1], q[2]), Cb = (C1 + C2) / 2;
    // G stretches the green-red axis for colours near grey. With a mean chroma of 0 it is 0.5, so
    // a* grows by half; with strong colours the quotient nears 1 and G nears 0, which leaves the
    // axis as it was.
    const double G = 0.5 * (1 - std::sqrt(std::pow(Cb, 7) / (std::pow(Cb, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + G) * p[1], a2 = (1 + G) * q[1];
    const double C1p = std::hypot(a1, p[2]), C2p = std::hypot(a2, q[2]);
    // The hue as an angle from 0 up to 360 degrees. atan2 gives negative angles for the lower
    // half, so -90 becomes 270; the mean hue and the constants below count on this range.
    auto kulma = [](double b, double a) {
        double h = asteina(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    // A grey has no hue. It gets 0 here, and the branches below leave its hue out of the
    // reckoning.
    const double h1 = C1p == 0 ? 0 : kulma(p[2], a1), h2 = C2p == 0 ? 0 : kulma(q[2], a2);
    const double dL = q[0] - p[0], dC = C2p - C1p;
    double dh = 0;
    // The difference goes the short way round the circle. From 350 to 10 degrees the plain
    // difference is -340, which becomes 20. When either colour is grey the difference stays 0.
    if (C1p * C2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    // Turns the angle into a distance comparable with dL and dC: the same angle means a larger
    // step between strong colours than between pale ones.
    const double dH = 2 * std::sqrt(C1p * C2p) * std::sin(radiaaneina(dh / 2));
    const double Lb = (p[0] + q[0]) / 2, Cbp = (C1p + C2p) / 2;
    // When one colour is grey its hue is 0, so the sum is simply the other colour's hue and is
    // used as it stands, without halving.
    double hb = h1 + h2;
    if (C1p * C2p != 0) {
        // The mean must lie on the short arc too. For 350 and 10 degrees half the sum would be
        // 180, on the opposite side; the other branch gives (360 - 360) / 2 = 0, which is right
        // between them.
        if (std::abs(h1 - h2) <= 180)
            hb = (h1 + h2) / 2;
        else
            hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double T = 1 - 0.17 * std::cos(radiaaneina(hb - 30)) + 0.24 * std::cos(radiaaneina(2 * hb)) +
                     0.32 * std::cos(radiaaneina(3 * hb + 6)) - 0.20 * std::cos(radiaaneina(4 * hb - 63));
    // A bell curve around a hue of 275 degrees, in the blues. It is 30 at the middle and almost 0
    // a hundred degrees away, so the rotation term RT matters for blues alone.
    const double dth = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    const double RC = 2 * std::sqrt(std::pow(Cbp, 7) / (std::pow(Cbp, 7) + std::pow(25.0, 7)));
    // Lightness differences count in full at a mean lightness of 50 and less towards both ends. At
    // 100 the divisor is about 1 + 37.5 / 50.2 = 1.75.
    const double SL = 1 + 0.015 * std::pow(Lb - 50, 2) / std::sqrt(20 + std::pow(Lb - 50, 2));
    const double SC = 1 + 0.045 * Cbp, SH = 1 + 0.015 * Cbp * T;
    const double RT = -std::sin(radiaaneina(2 * dth)) * RC;
    // The last term couples chroma and hue and may be negative, which is why the differences have
    // to keep their signs until this point.
    return std::sqrt(std::pow(dL / SL, 2) + std::pow(dC / SC, 2) + std::pow(dH / SH, 2) + RT * (dC / SC) * (dH / SH));
}

} // namespace

// Every private slot is a test of its own; a slot whose name ends in _data supplies the rows for
// the slot of the same name. The tests set the time by replacing f.kello and then usually call
// hetki().paivita(), because a new clock function alone does not tell the window that the time has
// changed. The open database and the current user are also reached through the globals kanta and
// kayttajaId.
class TestTanaan : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    // Row and column are the model's own, counted from 0. Column 3 holds the start time, 4 is
    // Monday and 7 Thursday, whereas tunti in the database counts from 1: row 1 here is tunti=2
    // there. An invalid result means that the cell has no colour of its own.
    QVariant tausta(int row, int column)
    {
        return f.sisus().DBGrid1()->model()->index(row, column).data(Qt::BackgroundRole);
    }

    // A week with start times 7.00, 8.15, 9.45, 10.00 ... 20.00 and a few texts.
    void taytaViikko(int kid, int vko)
    {
        // Writes to the tables behind the window's back, so a test has to call haeLukkari()
        // afterwards to see the change. Rows not named here keep the start times they had, which
        // is where 7.00 and 10.00 to 20.00 come from.
        testutil::sql(
            f.db(),
            QStringLiteral(
                "UPDATE tunnit SET klo='08:15:00', Torstai='matikka' WHERE kid=%1 AND viikko=%2 AND tunti=2;"
                "UPDATE tunnit SET klo='09:45:00', Torstai='Englanti 12' WHERE kid=%1 AND viikko=%2 AND tunti=3;"
                "UPDATE tunnit SET Maanantai='Matikka 204' WHERE kid=%1 AND viikko=%2 AND tunti=4;")
                .arg(kid)
                .arg(vko));
    }

    // Closes the window and starts the program again over the same file, at
    // the given moment.
    void kaynnistaUudelleen(const QDateTime& nyt)
    {
        // The order matters: the window is unloaded and destroyed while kanta is still set, and
        // only then is the database let go. The new window thus begins as at a real start, with
        // nothing kept but the file.
        f.w->unload();
        f.w.reset();
        kanta.reset();
        // The clock is set before the new window exists, because load() already chooses the week
        // to show by it. The moment is captured by value, as the argument is often a temporary
        // that is gone when this helper returns.
        f.kello = [nyt] { return nyt; };
        auto w = std::make_unique<fViikkari>(nullptr, f.ymparisto());
        w->load();
        f.w = std::move(w);
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    }

    void aktivoi()
    {
        // Focus and shortcuts depend on the window being active, and activation is up to the
        // window system, so the request is followed by a wait.
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    }

    // Reads the stored text straight from the table, so a test sees what was really written and
    // not what the window remembers.
    QString asetus(int kid, const QString& nimi)
    {
        return scalar(f.db(),
                      QStringLiteral("SELECT arvo FROM asetukset WHERE kid=%1 AND nimi='%2'").arg(kid).arg(nimi));
    }

private Q_SLOTS:
    // QTest runs init() before and cleanup() after each test, and also around each data row, so a
    // test may change the clock, the users and the tables freely.
    void init() { f.open(); }
    void cleanup() { f.close(); }

    // ---- today and now ------------------------------------------------------

    void runningLesson_data()
    {
        // The expected row counts from 0, and -1 stands for no running lesson.
        QTest::addColumn<QDateTime>("nyt");
        QTest::addColumn<int>("rivi");
        // Thursday 24 December 2026; rows 7.00, 8.15, 9.45, 10.00 ... 20.00.
        QTest::newRow("before 7.00") << hetki(2026, 12, 24, 6, 59, 59) << -1;
        QTest::newRow("on the first start") << hetki(2026, 12, 24, 7, 0) << 0;
        // A lesson runs up to the next row's start but not including it: at 8.14.59 it is still
        // row 0, and one second later row 1.
        QTest::newRow("just before the next start") << hetki(2026, 12, 24, 8, 14, 59) << 0;
        QTest::newRow("on a start time") << hetki(2026, 12, 24, 8, 15) << 1;
        // There are no breaks between rows. Row 1 runs from 8.15 to 9.45, however long that is, so
        // 9.30 belongs to it.
        QTest::newRow("between rows") << hetki(2026, 12, 24, 9, 30) << 1;
        // Row 2 starts at 9.45 and is cut short by the 10.00 row, so it lasts just 15 minutes.
        QTest::newRow("a short lesson") << hetki(2026, 12, 24, 9, 59) << 2;
        QTest::newRow("the last row") << hetki(2026, 12, 24, 20, 0) << 13;
        QTest::newRow("the last row's 45th minute") << hetki(2026, 12, 24, 20, 44, 59) << 13;
        // The last row has no next start to end it and lasts 45 minutes. Its end is excluded like
        // the others: 20.44.59 is inside and 20.45 is not.
        QTest::newRow("after the last row") << hetki(2026, 12, 24, 20, 45) << -1;
        QTest::newRow("late at night") << hetki(2026, 12, 24, 23, 30) << -1;
        // The start times belong to the rows and hold for all weekdays. The starts 7.00, 8.15,
        // 9.45, 10.00, 11.00 and 12.00 make 12.10 fall in row 5.
        QTest::newRow("Friday") << hetki(2026, 12, 25, 12, 10) << 5;
        // At 9.00 on a weekday row 1 would be running; at the weekend the day alone rules it out.
        QTest::newRow("Saturday") << hetki(2026, 12, 26, 9, 0) << -1;
        QTest::newRow("Sunday") << hetki(2026, 12, 27, 9, 0) << -1;
    }

    void runningLesson()
    {
        QFETCH(QDateTime, nyt);
        QFETCH(int, rivi);
        // The same 14 starts that taytaViikko() leaves in the database: three set here and eleven
        // full hours. The plain function and the window can therefore be held to the same expected
        // row.
        std::vector<QTime> alut = {QTime(7, 0), QTime(8, 15), QTime(9, 45)};
        for (int h = 10; h <= 20; ++h)
            alut.emplace_back(h, 0);
        QCOMPARE(kaynnissaOlevaTunti(alut, nyt), rivi);

        // The same through the window's own rows and clock.
        taytaViikko(f.firstKid, 1);
        f.w->haeLukkari(f.firstKid, 1);
        f.kello = [nyt] { return nyt; };
        // Makes the window read the clock again; the row, the frames and the bold text checked
        // below follow from it.
        f.sisus().hetki().paivita();
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), rivi);
        // Every row is looked at, so a mark left behind on another row fails as well. With an
        // expected row of -1 no row may be marked. Column 5 is not the Thursday column, which
        // shows that the mark runs across the whole row.
        for (int r = 0; r < 14; ++r) {
            const toolkit::CellLook ilme = f.w->solunIlme(r, 5);
            QCOMPARE(ilme.frame.isValid(), r == rivi);
            QCOMPARE(ilme.bold, r == rivi);
        }
    }

    void oddStartTimes()
    {
        // A row without a start is passed over; a next row that starts no
        // later makes the lesson last 45 minutes.
        const std::vector<QTime> alut = {QTime(9, 0), QTime(8, 0), QTime(), QTime(12, 0)};
        // The next row starts at 8.00, before this one, so it cannot end it: 9.00 plus 45 minutes.
        QCOMPARE(tunninLoppu(alut, 0), QTime(9, 45));
        // The empty third row is skipped and the fourth, at 12.00, ends this lesson, which makes
        // it four hours long.
        QCOMPARE(tunninLoppu(alut, 1), QTime(12, 0));
        QCOMPARE(tunninLoppu(alut, 2), QTime());
        QCOMPARE(tunninLoppu(alut, 3), QTime(12, 45));
        // At 9.30 both row 0, from 9.00 to 9.45, and row 1, from 8.00 to 12.00, are running. One
        // row has to be chosen, and it is the upper one.
        QCOMPARE(kaynnissaOlevaTunti(alut, hetki(2026, 12, 24, 9, 30)), 0);
        QCOMPARE(kaynnissaOlevaTunti(alut, hetki(2026, 12, 24, 11, 0)), 1);
        // 23.40 plus 45 minutes would be 0.25 and wrap to a time before the start. The end is held
        // at 23.59, so that it stays later than the start on the same day.
        QCOMPARE(tunninLoppu({QTime(23, 40)}, 0), QTime(23, 59));
    }

    void todaysColumnAndDescription()
    {
        taytaViikko(f.firstKid, 1);
        f.w->haeLukkari(f.firstKid, 1);
        f.kello = [] { return hetki(2026, 12, 24, 8, 20); };
        f.sisus().hetki().paivita();
        // Days count from 0 for Monday, so Thursday is 3.
        QCOMPARE(f.sisus().hetki().tamaPaiva(), std::optional<int>(3));
        QAbstractItemModel* m = f.sisus().DBGrid1()->model();
        // Begins at the time column, so its header is checked to stay plain too. The day is found
        // by the header's text and not by a fixed column number.
        for (int c = 3; c < m->columnCount(); ++c) {
            const bool torstai = m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Torstai");
            QCOMPARE(f.w->otsikkoErottuu(c), torstai);
            QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), torstai);
        }
        const QString kuvaus = f.sisus().DBGrid1()->accessibleDescription();
        QVERIFY2(kuvaus.contains(QStringLiteral("A-viikko.")), qPrintable(kuvaus));
        QVERIFY2(kuvaus.contains(QStringLiteral("Tänään on torstai.")), qPrintable(kuvaus));
        QVERIFY2(kuvaus.contains(QStringLiteral("Nyt on tunti klo 8.15: matikka.")), qPrintable(kuvaus));
        // What a screen reader gets.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.sisus().DBGrid1());
        QVERIFY(a);
        // Asks through the accessibility interface as well, since the widget's own property would
        // be of no use if the grid's interface did not pass it on.
        QCOMPARE(a->text(QAccessible::Description), kuvaus);

        // The weekend changes nothing.
        f.kello = [] { return hetki(2026, 12, 26, 8, 20); };
        f.sisus().hetki().paivita();
        // No value, and not a day number past Friday: at the weekend no column stands for today.
        QCOMPARE(f.sisus().hetki().tamaPaiva(), std::nullopt);
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), -1);
        for (int c = 0; c < m->columnCount(); ++c) {
            QVERIFY(!f.w->otsikkoErottuu(c));
            // The model must give no font at all for the headers, so that they fall back to the
            // header's own, and not a font that merely happens to be thin.
            QVERIFY(!m->headerData(c, Qt::Horizontal, Qt::FontRole).isValid());
        }
        QVERIFY(!f.sisus().DBGrid1()->accessibleDescription().contains(QStringLiteral("Tänään")));
    }

    void nextChange_data()
    {
        QTest::addColumn<QList<QTime>>("alut");
        // A null QTime stands for a row whose start time is empty.
        const QTime ei;
        QTest::newRow("the week's template") << QList<QTime>{
            QTime(7, 0),  QTime(8, 0),  QTime(9, 0),  QTime(10, 0), QTime(11, 0), QTime(12, 0), QTime(13, 0),
            QTime(14, 0), QTime(15, 0), QTime(16, 0), QTime(17, 0), QTime(18, 0), QTime(19, 0), QTime(20, 0)};
        QTest::newRow("gaps, short lessons, seconds")
            << QList<QTime>{QTime(8, 15), ei, QTime(9, 45), QTime(10, 0, 30), QTime(12, 0), ei, QTime(14, 10)};
        // 10.00's row runs only from 10.00, after the first row's lesson: its
        // start behind 8.00's lesson, 9.00, and the end of the 9.00 row's own
        // 45 minutes change nothing.
        QTest::newRow("out of order") << QList<QTime>{QTime(8, 0), QTime(10, 0), QTime(9, 0), QTime(9, 0)};
        // The second lesson is held to end at 23.59, so there is a change at 23.59.00 and then
        // another at midnight, when the day changes.
        QTest::newRow("late, to 23.59") << QList<QTime>{QTime(22, 0), QTime(23, 40)};
        // With no lessons at all, midnight is the one change left.
        QTest::newRow("no start times") << QList<QTime>{ei, ei};
    }

    // The next change is the first second at which the running lesson or
    // the day differs: none is passed over and none is made up.
    void nextChange()
    {
        // The expected answers come from kaynnissaOlevaTunti() by brute force, so seuraavaMuutos()
        // is checked against the function whose changes it has to foretell, and no list of moments
        // has to be kept by hand.
        QFETCH(QList<QTime>, alut);
        const std::vector<QTime> a(alut.begin(), alut.end());
        // A Thursday and a Saturday. On the Saturday no lesson runs, so the list of changes must
        // stay empty and the answer must be midnight, whatever the start times are.
        for (const QDate& paiva : {QDate(2026, 12, 24), QDate(2026, 12, 26)}) {
            // Every second of the day, the moments where the row changes.
            std::vector<int> muutokset;
            int ennen = kaynnissaOlevaTunti(a, QDateTime(paiva, QTime(0, 0)));
            for (int s = 1; s < 86400; ++s) {
                const int rivi = kaynnissaOlevaTunti(a, QDateTime(paiva, QTime(0, 0).addSecs(s)));
                // Only a different row counts as a change. A start that falls inside a lesson that
                // goes on running leaves no entry, and neither does the end of a lesson hidden by
                // another.
                if (rivi != ennen)
                    muutokset.push_back(s);
                ennen = rivi;
            }
            // Each of the 86400 seconds would be slow, so every 97th is taken, 891 in a day. As 97
            // does not divide an hour, the samples fall on varying minutes and seconds.
            for (int s = 0; s < 86400; s += 97) {
                // Milliseconds are added, at s = 97 for example 97 of them, to check that the
                // answer is still a full second and is not carried along with the fraction.
                const QDateTime t(paiva, QTime(0, 0).addSecs(s).addMSecs(s % 1000));
                // upper_bound finds the first change strictly after s. A moment that is itself a
                // change must give the next one, or a timer set by it would ring again at once.
                // Past the last change the answer is the next midnight.
                const auto seuraava = std::upper_bound(muutokset.begin(), muutokset.end(), s);
                const QDateTime odotettu = seuraava == muutokset.end()
                                               ? QDateTime(paiva.addDays(1), QTime(0, 0))
                                               : QDateTime(paiva, QTime(0, 0).addSecs(*seuraava));
                QVERIFY2(seuraavaMuutos(a, t) == odotettu,
                         qPrintable(t.toString(Qt::ISODateWithMs) + " -> " + seuraavaMuutos(a, t).toString() +
                                    ", not " + odotettu.toString()));
            }
            // Exactly on a change, the one after it.
            for (std::size_t i = 0; i + 1 < muutokset.size(); ++i)
                QCOMPARE(seuraavaMuutos(a, QDateTime(paiva, QTime(0, 0).addSecs(muutokset[i]))),
                         QDateTime(paiva, QTime(0, 0).addSecs(muutokset[i + 1])));
        }
    }

    // While the window is on screen the clock wakes where the running lesson
    // or the day changes, or after an hour at the most; never in between.
    void wakesWhereWhatItShowsChanges()
    {
        f.w->haeLukkari(f.firstKid, 2); // the template's 7.00, 8.00 ... 20.00
        taytaViikko(f.firstKid, 1);     // 7.00, 8.15, 9.45, 10.00 ... 20.00
        f.w->haeLukkari(f.firstKid, 1);
        aktivoi();
        QDateTime nyt = hetki(2026, 12, 24, 9, 5);
        // Captured by reference, unlike in the other tests: assigning to nyt below moves the
        // window's clock without putting in a new function.
        f.kello = [&nyt] { return nyt; };
        f.sisus().hetki().paivita();
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 1);
        auto* kello = f.w->findChild<toolkit::Alarm*>(QStringLiteral("Kello"));
        QVERIFY(kello);
        // With a clock given from outside, the alarm works with a plain QTimer. That timer is its
        // child, and the test needs it in order to bring a wake-up about without waiting for it.
        QCOMPARE(kello->means(), toolkit::Alarm::Means::Timer); // the test's clock
        auto* ajastin = kello->findChild<QTimer*>();
        QVERIFY(ajastin);
        QSignalSpy herannyt(kello, &toolkit::Alarm::rings);
        // The wake-up is set for the moment milloin by the test's clock (less
        // the few milliseconds the test has taken).
        auto heraa = [&](const QDateTime& milloin) {
            // The test's clock stands still while real milliseconds pass, so the time left may be
            // up to a second short but never too long. From 9.05 to 9.45 is 2400000 ms, and
            // anything from 2399000 to that is accepted.
            const qint64 odotus = nyt.msecsTo(milloin), jaljella = kello->remaining().count();
            if (!kello->isActive() || jaljella > odotus || jaljella < odotus - 1000) {
                qWarning("%lld ms to the wake-up, not %lld", jaljella, odotus);
                return false;
            }
            return true;
        };
        // The clock wakes at the moment given.
        auto herata = [&](const QDateTime& milloin) {
            // The clock must be moved before the timer is started, because the window reads it
            // when the alarm rings. Starting with 0 replaces the long wait, and the count must
            // grow by exactly one: a second ring would mean that the alarm had set itself for a
            // moment already past.
            nyt = milloin;
            const qsizetype ennen = herannyt.count();
            ajastin->start(0);
            QTRY_COMPARE(herannyt.count(), ennen + 1);
        };
        // Row 1 runs from 8.15 to 9.45. That is 40 minutes ahead, under the limit of an hour, so
        // the alarm is set for the change itself.
        QVERIFY(heraa(hetki(2026, 12, 24, 9, 45)));

        // Woken before (the hour's look, a set clock): nothing is repainted,
        // and the wake-up stays.
        QSignalSpy piirrot(f.sisus().DBGrid1()->model(), &QAbstractItemModel::dataChanged);
        herata(hetki(2026, 12, 24, 9, 30));
        QCOMPARE(piirrot.count(), 0);
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 1);
        QVERIFY(heraa(hetki(2026, 12, 24, 9, 45)));

        // At 9.45 the next lesson shows; it runs to 10.00. Its row and the
        // one before are drawn again, today's header is not, and no paint
        // goes through Qt's thread pool, also once the style's pictures have
        // gone from Qt's cache (as they go while the program is idle).
        QSignalSpy otsikot(f.sisus().DBGrid1()->model(), &QAbstractItemModel::headerDataChanged);
        // With the cache emptied, the style has to make its pictures again during the paint that
        // follows, which is the case in which pooled threads might come into use.
        QPixmapCache::clear();
        // The count is taken just before the change, so that threads used by earlier steps do not
        // matter; only an increase would fail.
        const auto saikeet = testutil::pooledThreads();
        herata(hetki(2026, 12, 24, 9, 45));
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 2);
        QVERIFY(piirrot.count() > 0);
        // Each reported area must lie within rows 1 and 2, the lesson that ended and the one that
        // began. A model that reported the whole grid would fail here.
        for (const QList<QVariant>& muutos : piirrot) {
            const QModelIndex a = muutos.at(0).toModelIndex(), b = muutos.at(1).toModelIndex();
            QVERIFY2(a.row() >= 1 && b.row() <= 2, qPrintable(QStringLiteral("%1-%2").arg(a.row()).arg(b.row())));
        }
        QCOMPARE(otsikot.count(), 0);
        // The repaint is only queued by the change, so the event loop runs for a moment before the
        // threads are counted again.
        QTest::qWait(50);
        QCOMPARE(testutil::pooledThreads(), saikeet);
        QVERIFY(heraa(hetki(2026, 12, 24, 10, 0)));

        // The next row typed to start at 9.50 ends this lesson then.
        QTest::mouseClick(f.sisus().DBGrid1()->viewport(), Qt::LeftButton, {}, f.cellCentre(3, 3));
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("950"));
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_Down);
        QTRY_COMPARE(
            scalar(f.db(),
                   QStringLiteral("SELECT klo FROM tunnit WHERE kid=%1 AND viikko=1 AND tunti=4").arg(f.firstKid)),
            QStringLiteral("09:50:00"));
        // The alarm is set anew after the edit has been stored, possibly a little later. The clock
        // still says 9.45, so the time left drops from 15 minutes to 5, and 10 lies between the
        // two.
        QTRY_VERIFY(kello->remaining() < std::chrono::minutes(10));
        QVERIFY(heraa(hetki(2026, 12, 24, 9, 50)));
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 2);

        // After the last lesson (20.00 to 20.45) the next change is at
        // midnight: an hour's sleep, then the rest.
        herata(hetki(2026, 12, 24, 20, 50));
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), -1);
        QVERIFY(heraa(hetki(2026, 12, 24, 21, 50)));
        herata(hetki(2026, 12, 24, 23, 30));
        QVERIFY(heraa(hetki(2026, 12, 25, 0, 0)));
        QVERIFY(f.sisus().DBGrid1()->accessibleDescription().contains(QStringLiteral("Tänään on torstai.")));
        herata(hetki(2026, 12, 25, 0, 0));
        // Here the header has to be drawn again, as another day is today. The spy saw nothing at
        // 9.45, so this shows that the header is touched when the day changes.
        QVERIFY(otsikot.count() > 0);
        QVERIFY2(f.sisus().DBGrid1()->accessibleDescription().contains(QStringLiteral("Tänään on perjantai.")),
                 qPrintable(f.sisus().DBGrid1()->accessibleDescription()));

        // Another week, with other start times, moves the wake-up.
        nyt = hetki(2026, 12, 25, 9, 20);
        f.w->haeLukkari(f.firstKid, 2);
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 2);
        QVERIFY(heraa(hetki(2026, 12, 25, 10, 0)));

        // Nothing while minimised; at once on restore.
        f.w->setWindowState(Qt::WindowMinimized);
        // The window learns of its new state through events, so both changes of state are waited
        // for.
        QTRY_VERIFY(!f.sisus().hetki().kelloKay());
        // Time passes while the alarm is off. On restore the row must be worked out from the clock
        // and not carried on from before: 10.30 is in row 3.
        nyt = hetki(2026, 12, 25, 10, 30);
        f.w->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(f.sisus().hetki().kelloKay());
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 3);
        QVERIFY(heraa(hetki(2026, 12, 25, 11, 0)));
        f.w->hide();
        QVERIFY(!f.sisus().hetki().kelloKay());
    }

    // A screen reader hears today and now where they show: "tänään" with the
    // day's header, "nyt" with each cell of the running lesson.
    void todayAndNowAreSaidOnTheHeaderAndTheCells()
    {
        // Changes the third row of every week and user, which is row 2 of the grid and starts at
        // 9.00.
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Torstai='Kemia' WHERE tunti=3"));
        f.w->haeLukkari(f.firstKid, 1);
        f.kello = [] { return hetki(2026, 12, 24, 9, 20); }; // a Thursday, the lesson of 9.00
        f.sisus().hetki().paivita();
        QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(f.sisus().DBGrid1())->tableInterface();
        QVERIFY(t);
        // The accessible table counts the columns that show: 0 is the time, 1 Monday and 4
        // Thursday, three less than in the model. The header is reached through a cell, as a
        // screen reader reaches it.
        auto header = [&](int c) {
            return t->cellAt(0, c)->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name);
        };
        QCOMPARE(header(4), QStringLiteral("Torstai, tänään"));
        QCOMPARE(header(3), QStringLiteral("Keskiviikko"));
        QCOMPARE(t->cellAt(2, 4)->text(QAccessible::Name), QStringLiteral("Kemia, nyt"));
        // An empty cell of the running lesson still says something, so that a listener moving
        // through the row hears both that it is empty and that it is now.
        QCOMPARE(t->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("tyhjä, nyt"));
        QCOMPARE(t->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("9.00, nyt"));
        QCOMPARE(t->cellAt(3, 4)->text(QAccessible::Name), QStringLiteral("tyhjä"));
        // On a Saturday neither is said.
        f.kello = [] { return hetki(2026, 12, 26, 9, 20); };
        f.sisus().hetki().paivita();
        QCOMPARE(header(4), QStringLiteral("Torstai"));
        QCOMPARE(t->cellAt(2, 4)->text(QAccessible::Name), QStringLiteral("Kemia"));
    }

    void editedStartTimeMovesTheMark()
    {
        f.kello = [] { return hetki(2026, 12, 24, 8, 20); };
        f.sisus().hetki().paivita();
        // These are the full hours of a new timetable, as taytaViikko() is not used here.
        QCOMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 1); // 8.00 to 9.00
        // Typing 830 into the second row's time cell.
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, f.cellCentre(1, 3));
        QTest::keyClicks(g, QStringLiteral("830"));
        // Moving down ends the edit and stores the value; the typed digits alone would not reach
        // the database.
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE tunti=2")), QStringLiteral("08:30:00"));
        // The clock has not moved, but the second lesson now starts at 8.30, so 8.20 falls back
        // into the first. The mark may follow a moment after the edit and is waited for.
        QTRY_COMPARE(f.sisus().hetki().kaynnissaOlevaRivi(), 0); // 7.00 to 8.30
        // A text typed into the running lesson is in the description at once.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, f.cellCentre(0, 7));
        QTest::keyClicks(g, QStringLiteral("Kemia"));
        // The key goes to the cell's editor, which has the focus while typing, and not to the
        // grid.
        QTest::keyClick(g->findChild<QLineEdit*>(), Qt::Key_Return);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Torstai FROM tunnit WHERE tunti=1")), QStringLiteral("Kemia"));
        QTRY_VERIFY2(g->accessibleDescription().contains(QStringLiteral("Nyt on tunti klo 7.00: Kemia.")),
                     qPrintable(g->accessibleDescription()));
    }

    // ---- colours --------------------------------------------------------------

    void subjectOfText_data()
    {
        // The expected subject is the key under which a text gets its colour: in lower case, with
        // single blanks and with no room number or note.
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<QString>("aine");
        QTest::newRow("as typed") << "Matikka"
                                  << "matikka";
        QTest::newRow("lower case, a blank after") << "matikka "
                                                   << "matikka";
        QTest::newRow("upper case, blanks before") << "  MATIKKA"
                                                   << "matikka";
        QTest::newRow("room number") << "Matikka 204"
                                     << "matikka";
        // A room may be a letter with digits, so the last word goes although it is not a plain
        // number.
        QTest::newRow("room with a letter") << "Matikka A204"
                                            << "matikka";
        QTest::newRow("comma and room") << "Matikka, 204"
                                        << "matikka";
        QTest::newRow("class room in brackets") << "Matikka (lk 12)"
                                                << "matikka";
        QTest::newRow("room word and number") << "Matikka luokka 3"
                                              << "matikka";
        QTest::newRow("inner blanks") << "Äidinkieli   ja  kirjallisuus 3"
                                      << "äidinkieli ja kirjallisuus";
        // Taking the number away as a room would leave nothing, so it is kept as the subject.
        QTest::newRow("a number alone stays") << "204"
                                              << "204";
        // The code in front belongs to the subject's name, while the number at the end is a room;
        // where they stand tells them apart.
        QTest::newRow("a course code first stays") << "B1-ruotsi 12"
                                                   << "b1-ruotsi";
        // A note after the subject does not change it.
        QTest::newRow("note after a comma") << "Liikunta, ota sisäkengät"
                                            << "liikunta";
        QTest::newRow("note after a comma, a place") << "Liikunta, uimahalli klo 8.15"
                                                     << "liikunta";
        QTest::newRow("note in brackets") << "Kotitalous (tuo esiliina)"
                                          << "kotitalous";
        QTest::newRow("room, then a note after a dash") << "Äidinkieli 203 – kirjasto"
                                                        << "äidinkieli";
        // A hyphen with blanks on both sides starts a note. The one in A1-englanti below has none
        // and is part of the name.
        QTest::newRow("note after a hyphen between words") << "Kemia - koe"
                                                           << "kemia";
        QTest::newRow("note on a second line") << "Historia\nkoe luvuista 1-3"
                                               << "historia";
        QTest::newRow("note after a semicolon") << "Musiikki; bändi"
                                                << "musiikki";
        QTest::newRow("a hyphen inside a word stays") << "A1-englanti"
                                                      << "a1-englanti";
        // As with a number alone, a text that is nothing but a note is kept whole, brackets
        // included, so that the cell still gets a colour.
        QTest::newRow("all note stays whole") << "(vapaa)"
                                              << "(vapaa)";
        // The key keeps both alternatives. It is the choice of colour that takes the first of
        // them, as the tests of short forms show.
        QTest::newRow("alternatives") << "Uskonto / ET"
                                      << "uskonto / et";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void subjectOfText()
    {
        QFETCH(QString, teksti);
        QFETCH(QString, aine);
        QCOMPARE(aineenTunniste(teksti), aine);
        // A text with no subject has no colour, and a text with one always has.
        QCOMPARE(aineenVari(teksti).isValid(), !aine.isEmpty());
        // The key alone decides the colour: the whole text and its bare subject must give the same
        // one.
        if (!aine.isEmpty())
            QCOMPARE(aineenVari(teksti), aineenVari(aine));
    }

    void commonSubjectsOfOneDayDiffer()
    {
        // Typical weeks of a Finnish school; the subjects of one day never
        // share a colour, whatever form of their name the pupil writes (a
        // double lesson is written the same twice).
        struct Viikko {
            const char* nimi;
            // One string for each day from Monday to Friday, the lessons parted by blanks, or by
            // vertical bars when a name has blanks of its own.
            std::array<const char*, 5> paivat;
        };
        const Viikko viikot[] = {
            {"2. luokka",
             {"äidinkieli matematiikka ympäristöoppi liikunta", "äidinkieli matematiikka musiikki kuvataide",
              "äidinkieli englanti käsityö käsityö", "äidinkieli matematiikka uskonto liikunta ympäristöoppi",
              "äidinkieli matematiikka kuvataide englanti"}},
            {"4. luokka, A2-saksa",
             {"äidinkieli matematiikka englanti ympäristöoppi liikunta",
              "saksa äidinkieli matematiikka musiikki kuvataide", "äidinkieli englanti käsityö käsityö yhteiskuntaoppi",
              "matematiikka äidinkieli uskonto liikunta ympäristöoppi",
              "saksa äidinkieli matematiikka kuvataide ympäristöoppi"}},
            {"6. luokka",
             {"äidinkieli matematiikka ruotsi historia liikunta", "englanti äidinkieli ympäristöoppi käsityö käsityö",
              "matematiikka äidinkieli yhteiskuntaoppi musiikki kuvataide",
              "ruotsi matematiikka ympäristöoppi et liikunta",
              "englanti äidinkieli historia matematiikka kuvataide ympäristöoppi"}},
            {"7. luokka, as pupils write",
             {"Äikkä 204|Matikka|Enkku|Kotsa|Kotsa|Hissa", "RU|Bilsa|Liikka|Liikka|Musa|Äidinkieli ja kirjallisuus",
              "ma|Fyssa|Kuvis|Kuvis|En A12|Terkka", "ÄI|Kemia (lk 12)|Kässä|Kässä|Historia|OPO",
              "Matematiikka|Ruotsi|GE|Musiikki|Ev.lut. uskonto|Kotitalous"}},
            {"8. luokka, B2-ranska",
             {"matematiikka äidinkieli fysiikka biologia englanti liikunta",
              "ruotsi historia kemia matematiikka ranska opo",
              "äidinkieli fysiikka maantieto englanti liikunta kuvataide",
              "matematiikka kemia historia terveystieto uskonto ranska",
              "äidinkieli biologia ruotsi musiikki kotitalous kotitalous"}},
            {"9. luokka, A2-saksa",
             {"äidinkieli matematiikka yhteiskuntaoppi saksa liikunta liikunta",
              "englanti ruotsi fysiikka kemia terveystieto", "matematiikka äidinkieli biologia maantieto opo saksa",
              "yhteiskuntaoppi englanti kemia uskonto käsityö käsityö",
              "äidinkieli matematiikka ruotsi fysiikka kotitalous"}},
        };
        for (const Viikko& v : viikot)
            for (int p = 0; p < 5; ++p) {
                const QString paiva = QString::fromUtf8(v.paivat[std::size_t(p)]);
                // One bar anywhere in the day is enough to switch the separator, so names such as
                // "Äidinkieli ja kirjallisuus" and rooms such as "Enkku A12" stay in one piece.
                const QStringList tunnit =
                    paiva.split(paiva.contains(QLatin1Char('|')) ? QStringLiteral("|") : QStringLiteral(" "));
                // Maps each colour seen to its subject and starts empty for every day, since two
                // subjects may share a colour as long as they never meet on one day.
                QHash<QRgb, QString> nahdyt;
                for (const QString& t : tunnit) {
                    const QString aine = aineenTunniste(t);
                    const QRgb vari = aineenVari(t).rgb();
                    const QString toinen = nahdyt.value(vari);
                    // An empty string means that the colour is new today. The keys are compared
                    // and not the subjects' meaning, so "Matikka" and "Matematiikka" on the same
                    // day of the data would count as two subjects with one colour and fail; a day
                    // must keep to one spelling.
                    QVERIFY2(toinen.isEmpty() || toinen == aine, qPrintable(QStringLiteral("%1, day %2: %3 and %4")
                                                                                .arg(QString::fromUtf8(v.nimi))
                                                                                .arg(p + 1)
                                                                                .arg(toinen, aine)));
                    nahdyt.insert(vari, aine);
                }
            }
    }

    void shortFormsAndOtherTexts_data()
    {
        QTest::addColumn<QString>("teksti");
        // Here aine is any text with the wanted colour and not the expected key: "matikka" and
        // "matematiikka" are different keys on one colour.
        QTest::addColumn<QString>("aine");
        QTest::newRow("matikka") << "Matikka 204"
                                 << "matematiikka";
        QTest::newRow("äikkä") << "ÄIKKÄ"
                               << "äidinkieli";
        QTest::newRow("enkku") << "enkku"
                               << "englanti";
        QTest::newRow("bilsa") << "Bilsa (lk 3)"
                               << "biologia";
        QTest::newRow("kotsa") << "Kotsa"
                               << "kotitalous";
        QTest::newRow("terkka") << "Terkka"
                                << "terveystieto";
        QTest::newRow("yh") << "YH"
                            << "yhteiskuntaoppi";
        QTest::newRow("liikka") << "Liikka sali 2"
                                << "liikunta";
        QTest::newRow("elämänkatsomustieto") << "Elämänkatsomustieto"
                                             << "et";
        // The two are taught as alternatives to each other, so a pupil has one or the other and
        // they can share a colour.
        QTest::newRow("ET with uskonto") << "ET"
                                         << "uskonto";
        QTest::newRow("alternatives take the first") << "Uskonto / ET"
                                                     << "uskonto";
        QTest::newRow("alternatives of two colours take the first") << "Ruotsi / Ranska"
                                                                    << "ruotsi";
        QTest::newRow("a note keeps the colour") << "Kotitalous (tuo esiliina)"
                                                 << "kotitalous";
        QTest::newRow("a note keeps a short form's colour") << "Liikka, ota sisäkengät"
                                                            << "liikunta";
        QTest::newRow("matte") << "Matte 204"
                               << "matematiikka";
        QTest::newRow("gympa") << "Gympa, ta med inneskor"
                               << "liikunta";
        QTest::newRow("huslig ekonomi") << "Huslig ekonomi (ta med förkläde)"
                                        << "kotitalous";
        // In a Swedish-language school Swedish is the mother tongue and takes that colour, and
        // Finska below takes the one that Finnish-language schools use for Ruotsi.
        QTest::newRow("svenska in a Swedish school") << "Svenska"
                                                     << "äidinkieli";
        QTest::newRow("finska") << "Finska"
                                << "ruotsi";
        QTest::newRow("maths") << "Maths, bring a calculator"
                               << "matematiikka";
        QTest::newRow("pe") << "PE, bring indoor shoes"
                            << "liikunta";
        QTest::newRow("home economics") << "Home economics (bring an apron)"
                                        << "kotitalous";
    }

    void shortFormsAndOtherTexts()
    {
        QFETCH(QString, teksti);
        QFETCH(QString, aine);
        QCOMPARE(aineenVari(teksti), aineenVari(aine));
    }

    void coloursAreFixed()
    {
        // The twelve subjects of a sixth grade take the twelve colours; the
        // colours do not change from run to run (a fixed table and a fixed
        // hash, not Qt's seeded one).
        const QStringList kuudes = {
            QStringLiteral("äidinkieli"),    QStringLiteral("matematiikka"), QStringLiteral("englanti"),
            QStringLiteral("ruotsi"),        QStringLiteral("historia"),     QStringLiteral("yhteiskuntaoppi"),
            QStringLiteral("ympäristöoppi"), QStringLiteral("uskonto"),      QStringLiteral("musiikki"),
            QStringLiteral("kuvataide"),     QStringLiteral("käsityö"),      QStringLiteral("liikunta")};
        QSet<QRgb> nahdyt;
        for (const QString& a : kuudes)
            nahdyt.insert(aineenVari(a).rgb());
        // Twelve different colours for twelve subjects use up the whole palette, whose size is
        // checked in the next test. A thirteenth subject has to share.
        QCOMPARE(nahdyt.size(), 12);
        // The same subjects in Swedish and in English, each on the colour of
        // its Finnish name.
        const QStringList svenska = {QStringLiteral("Modersmål och litteratur"),
                                     QStringLiteral("Matematik"),
                                     QStringLiteral("Engelska"),
                                     QStringLiteral("Finska"),
                                     QStringLiteral("Historia"),
                                     QStringLiteral("Samhällslära"),
                                     QStringLiteral("Omgivningslära"),
                                     QStringLiteral("Religion"),
                                     QStringLiteral("Musik"),
                                     QStringLiteral("Bildkonst"),
                                     QStringLiteral("Slöjd"),
                                     QStringLiteral("Gymnastik")};
        // The lists go by position, and the place matters more than the word: Finnish stands first
        // as the mother tongue and Swedish fourth, while in the Swedish list the fourth is Finska.
        const QStringList english = {QStringLiteral("Finnish"),
                                     QStringLiteral("Mathematics"),
                                     QStringLiteral("English"),
                                     QStringLiteral("Swedish"),
                                     QStringLiteral("History"),
                                     QStringLiteral("Social studies"),
                                     QStringLiteral("Environmental studies"),
                                     QStringLiteral("Religion"),
                                     QStringLiteral("Music"),
                                     QStringLiteral("Art"),
                                     QStringLiteral("Crafts"),
                                     QStringLiteral("PE")};
        for (int i = 0; i < kuudes.size(); ++i) {
            QVERIFY2(aineenVari(svenska[i]) == aineenVari(kuudes[i]), qPrintable(svenska[i]));
            QVERIFY2(aineenVari(english[i]) == aineenVari(kuudes[i]), qPrintable(english[i]));
        }
        // Exact values, so that a change to the table or the hash shows up here, even one that
        // keeps all colours apart. Pupils would otherwise find their subjects in other colours.
        QCOMPARE(aineenVari(QStringLiteral("Matikka")), QColor(0x96, 0xB4, 0xFF));
        QCOMPARE(aineenVari(QStringLiteral("Robotiikka")), QColor(0x3C, 0xC3, 0xA5));
        QCOMPARE(aineenVari(QStringLiteral("Robotiikka 12")), aineenVari(QStringLiteral("robotiikka")));
    }

    void paletteContrastAndColourVision()
    {
        const auto& varit = aineidenVarit();
        QCOMPARE(varit.size(), std::size_t(12));
        // Cell texts are black, so each colour needs a contrast of at least 7, the stricter WCAG
        // level for normal text.
        for (const QColor& c : varit) {
            const double k = kontrastiMustaan(c);
            QVERIFY2(k >= 7.0, qPrintable(QStringLiteral("%1: %2:1").arg(c.name()).arg(k)));
        }
        // Any two colours stay apart with normal vision and as simulated for
        // protanopia, deuteranopia and tritanopia.
        const Matriisi* nakymat[] = {nullptr, &protanopia, &deuteranopia, &tritanopia};
        const char* nimet[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
        for (int n = 0; n < 4; ++n) {
            double pienin = 1e9;
            // Each pair is taken once, 12 * 11 / 2 = 66 for each kind of vision, and the smallest
            // difference decides.
            for (std::size_t i = 0; i < varit.size(); ++i)
                for (std::size_t j = i + 1; j < varit.size(); ++j)
                    pienin = std::min(pienin, de2000(lab(varit[i], nakymat[n]), lab(varit[j], nakymat[n])));
            // The smallest difference is printed also when the test passes, so someone who changes
            // a colour can see how much room is left above 7.
            qInfo("%s: smallest CIEDE2000 between two palette colours %.2f", nimet[n], pienin);
            QVERIFY2(pienin >= 7.0, nimet[n]);
        }
        // The check itself tells colours apart that dichromats confuse.
        QVERIFY(de2000(lab(QColor(0xE0, 0x80, 0x80), &deuteranopia), lab(QColor(0x99, 0xA6, 0x66), &deuteranopia)) <
                7.0);
    }

    void coloursInTheGridAndTheirKey()
    {
        taytaViikko(f.firstKid, 1);
        f.w->haeLukkari(f.firstKid, 1);
        aktivoi();
        // Row 2 Thursday "matikka", row 4 Monday "Matikka 204": one colour.
        QCOMPARE(tausta(1, 7).value<QBrush>().color(), aineenVari(QStringLiteral("Matikka")));
        QCOMPARE(tausta(3, 4).value<QBrush>().color(), aineenVari(QStringLiteral("Matikka")));
        QVERIFY(!tausta(0, 4).isValid()); // empty
        QVERIFY(!tausta(1, 3).isValid()); // the time column
        QVERIFY(f.sisus().varit().paalla());

        // Ctrl+Shift+V switches them off, for this user, remembered.
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f.sisus().varit().paalla());
        QVERIFY(!tausta(1, 7).isValid());
        QCOMPARE(asetus(f.firstKid, QStringLiteral("värit")), QStringLiteral("pois"));
        QVERIFY(!f.w->komento(QStringLiteral("Varit"))->isChecked());

        // Another user keeps them; the first one's come back off.
        const int toinen = f.showUser(QStringLiteral("TOINEN"));
        testutil::sql(f.db(),
                      QStringLiteral("UPDATE tunnit SET Maanantai='Kemia' WHERE kid=%1 AND tunti=1").arg(toinen));
        // The text was written straight to the table, so the week is loaded again before its
        // colour is read.
        f.w->haeLukkari(toinen, 1);
        QVERIFY(f.sisus().varit().paalla());
        QCOMPARE(tausta(0, 4).value<QBrush>().color(), aineenVari(QStringLiteral("kemia")));
        // The restarted program takes its user from this global, so it is set back to the first
        // user, the one who switched the colours off.
        kayttajaId = f.firstKid;
        kaynnistaUudelleen(hetki(2026, 12, 24, 12, 0));
        QVERIFY(!f.sisus().varit().paalla());
        // This cell still holds "matikka" in the file, so the missing colour comes from the
        // remembered setting and not from an empty cell.
        QVERIFY(!tausta(1, 7).isValid());

        // While a cell is being edited the key switches too, and pastes nothing.
        aktivoi();
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, f.cellCentre(5, 5));
        QTest::keyClicks(g, QStringLiteral("Bio"));
        QVERIFY(g->isEditing());
        // The clipboard gets a text that is easy to recognise. If the line edit took the key for a
        // paste, it would turn up in the cell next to "Bio".
        QGuiApplication::clipboard()->setText(QStringLiteral("LIIMA"));
        QTest::keyClick(g->findChild<QLineEdit*>(QStringLiteral("DBGrid1Editor")), Qt::Key_V,
                        Qt::ControlModifier | Qt::ShiftModifier);
        // The colours were off after the restart, so one press turns them on, and the edit goes on
        // undisturbed.
        QVERIFY(f.sisus().varit().paalla());
        QCOMPARE(g->text(), QStringLiteral("Bio"));
        QCOMPARE(asetus(f.firstKid, QStringLiteral("värit")), QStringLiteral("päällä"));
    }

    // ---- the current week ----------------------------------------------------------

    void weekByCalendar_data()
    {
        QTest::addColumn<QDate>("paiva");
        // 1 is the A week and 2 the B week, as in the viikko column of the database.
        QTest::addColumn<int>("viikko");
        // "This week is the A week" said on Thursday 24 December 2026, ISO
        // week 52: the A weeks are the even ones. 2026 has 53 weeks, so week
        // 53 and week 1 of 2027 are both odd, both B weeks.
        QTest::newRow("week 1 of 2026") << QDate(2025, 12, 29) << 2;
        QTest::newRow("week 51") << QDate(2026, 12, 17) << 2;
        QTest::newRow("week 52, the day it was said") << QDate(2026, 12, 24) << 1;
        QTest::newRow("week 52, Sunday") << QDate(2026, 12, 27) << 1;
        QTest::newRow("week 53, Monday") << QDate(2026, 12, 28) << 2;
        // The other way round: a Sunday in January 2027 that still belongs to week 53 of 2026.
        QTest::newRow("week 53, 3 January") << QDate(2027, 1, 3) << 2;
        // Weeks 53 and 1 are both odd, so two B weeks follow each other. Counting every other week
        // from the day it was said would give A here.
        QTest::newRow("week 1 of 2027") << QDate(2027, 1, 4) << 2;
        QTest::newRow("week 2 of 2027") << QDate(2027, 1, 11) << 1;
        QTest::newRow("week 22 of 2027") << QDate(2027, 5, 31) << 1;
    }

    void weekByCalendar()
    {
        QFETCH(QDate, paiva);
        QFETCH(int, viikko);
        const int p = aViikkojenPariteetti(QDate(2026, 12, 24), 1);
        // 0 means that the A weeks have even numbers: week 52 was said to be an A week, and 52
        // leaves no remainder when divided by 2.
        QCOMPARE(p, 0);
        QCOMPARE(int(kalenterinViikko(paiva, p)), viikko);
        // Said as "B" in week 53, the same weeks are A weeks.
        QCOMPARE(int(kalenterinViikko(paiva, aViikkojenPariteetti(QDate(2026, 12, 30), 2))), viikko);
    }

    void currentWeekCommand()
    {
        aktivoi();
        f.kello = [] { return hetki(2026, 12, 24, 10, 0); };
        // With nothing told there is no parity at all, which is not the same as even, and the
        // start falls back to the A week.
        QCOMPARE(f.sisus().viikot().aViikkojenPariteetti(f.firstKid), std::nullopt);
        QCOMPARE(f.w->aloitusviikko(f.firstKid), std::int16_t(1));

        // "This week is the B week" (week 52): the A weeks are the odd ones.
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        // What is stored is the parity of the A weeks and not the answer itself. B in week 52
        // means that the odd weeks are A, and this stays true however much later the program is
        // started.
        QCOMPARE(asetus(f.firstKid, QStringLiteral("A-viikot")), QStringLiteral("parittomat"));
        QCOMPARE(f.w->aloitusviikko(f.firstKid), std::int16_t(2));
        QVERIFY(f.sisus().DBGrid1()->accessibleDescription().contains(QStringLiteral("Tämä viikko on B-viikko.")));
        // The week said to be this one is shown, and the status line says so.
        QCOMPARE(f.w->naytettyViikko(), std::int16_t(2));
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 1);
        QVERIFY(f.sisus().DBGrid1()->accessibleDescription().startsWith(QStringLiteral("Käyttäjä TESTI, B-viikko.")));
        QCOMPARE(f.sisus().Tilarivi1()->ilmoitus(),
                 QStringLiteral("Tämä viikko (viikko 52) on B-viikko: se näkyy nyt."));

        // The start shows the calendar's week: B in week 52, A in week 53.
        kaynnistaUudelleen(hetki(2026, 12, 24, 10, 0));
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 2));
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 1);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("A"))->value(), 0);
        // Week 53 is odd and so an A week now. A week later, in week 1 of 2027, it is A once more,
        // for the same reason as in the data above.
        kaynnistaUudelleen(hetki(2026, 12, 28, 10, 0));
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 1));
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("A"))->value(), 1);
        kaynnistaUudelleen(hetki(2027, 1, 4, 10, 0));
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 1));
        // "A" still shows the A week.
        QTest::mouseClick(f.sisus().Toolbar2()->button(QStringLiteral("B")), Qt::LeftButton);
        QCOMPARE(f.w->naytettyViikko(), std::int16_t(2));

        // A user who has told nothing starts with the A week.
        const int toinen = testutil::addUser(f.db(), QStringLiteral("TOINEN"));
        QCOMPARE(f.w->aloitusviikko(toinen), std::int16_t(1));

        // Cleared: the A week again, as at first.
        aktivoi();
        QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        // Clearing removes the row itself and does not store an empty value, so the user is again
        // one who has told nothing.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM asetukset WHERE nimi='A-viikot'")),
                 QStringLiteral("0"));
        kaynnistaUudelleen(hetki(2026, 12, 24, 10, 0));
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 1));
        QVERIFY(!f.sisus().DBGrid1()->accessibleDescription().contains(QStringLiteral("Tämä viikko")));
    }

    void changeOfUserShowsTheirCalendarWeek()
    {
        // The second user has told that week 52 is their B week; the first
        // user nothing.
        const int toinen = testutil::addUser(f.db(), QStringLiteral("TOINEN"));
        // Written straight to the store, without the command, so the week can come only from the
        // setting being read when the user changes.
        store::writeSetting(*kanta, toinen, QStringLiteral("A-viikot"), QStringLiteral("parittomat"));
        f.kello = [] { return hetki(2026, 12, 24, 10, 0); };
        auto valitse = [&](int rivi) {
            // Has to be arranged before the click below, because the click opens a modal dialog
            // and does not come back until the dialog is closed. The row is captured by value for
            // the same reason: the steps run later, from within the dialog.
            testutil::whenModal(QStringLiteral("fKayttaja"), [rivi](QWidget* w) {
                auto* lista = w->findChild<toolkit::ListBox*>(QStringLiteral("List1"));
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->itemRect(rivi).center());
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            });
            QTest::mouseClick(f.sisus().Toolbar2()->button(QStringLiteral("Kayttaja")), Qt::LeftButton);
        };
        // The added user is the second in the list. Their week 52 is a B week, so the week shown
        // must change together with the user; going back to the first user brings back the A week.
        valitse(1);
        QCOMPARE(kayttajaId, toinen);
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(toinen, 2));
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 1);
        valitse(0);
        QCOMPARE(kayttajaId, f.firstKid);
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 1));
    }

    void unreadableSettingIsNoSetting()
    {
        // Another program wrote something else: the A week, as if unset.
        store::writeSetting(*kanta, f.firstKid, QStringLiteral("A-viikot"), QStringLiteral("joka toinen"));
        // An unknown text is treated like a missing row, not as one of the two parities and not as
        // an error.
        QCOMPARE(f.sisus().viikot().aViikkojenPariteetti(f.firstKid), std::nullopt);
        QCOMPARE(f.w->aloitusviikko(f.firstKid), std::int16_t(1));
    }

    void contextMenuNamesTheCommandsAndKeys()
    {
        aktivoi();
        QMenu* valikko = f.sisus().DBGrid1()->contextMenu();
        QVERIFY(valikko);
        QStringList tekstit;
        for (QAction* a : valikko->actions())
            if (!a->isSeparator())
                tekstit << a->text();
        // Commands only, separators left out. A new command has to raise this number, and by the
        // loop below it needs both a shortcut and a tooltip that names the shortcut as the
        // platform writes it.
        QCOMPARE(tekstit.size(), 6);
        QVERIFY(tekstit.contains(QStringLiteral("Tämä viikko on A-viikko")));
        QVERIFY(tekstit.contains(QStringLiteral("Tämä viikko on B-viikko")));
        for (QAction* a : valikko->actions())
            if (!a->isSeparator())
                QVERIFY2(!a->shortcut().isEmpty() &&
                             a->toolTip().contains(a->shortcut().toString(QKeySequence::NativeText)),
                         qPrintable(a->text()));
        // Shift+F10 and the Menu key open it below the current cell.
        for (const auto& [key, mods] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                        std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
            QTest::keyClick(f.sisus().DBGrid1(), key, mods);
            QTRY_VERIFY(valikko->isVisible());
            // The index counts separators too, so a separator added above this command moves it,
            // though the count of 6 would stay the same.
            QCOMPARE(valikko->actions().at(4)->text(), QStringLiteral("Kopioi A-viikko B-viikoksi"));
            const QRect solu = f.sisus().DBGrid1()->visualRect(f.sisus().DBGrid1()->currentIndex());
            // The menu must hang from the lower left corner of the current cell. With the keyboard
            // the mouse may be anywhere, so its position must not be used.
            QCOMPARE(valikko->pos(), f.sisus().DBGrid1()->viewport()->mapToGlobal(solu.bottomLeft()));
            // It is a menu to assistive technology, opened on its first
            // command, which has the focus: what a screen reader says.
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(valikko);
            QCOMPARE(menu->role(), QAccessible::PopupMenu);
            QAction* ensimmainen = valikko->actions().first();
            // Opened by key, the menu starts on its first command, so the arrow keys and Enter
            // work at once and there is something to read out.
            QCOMPARE(valikko->activeAction(), ensimmainen);
            QAccessibleInterface* komento = menu->child(0);
            QVERIFY(komento && komento->state().focused);
            // The action's text may hold an ampersand that marks the access key; the spoken name
            // has none. text() returns a copy, so removing it here does not change the menu.
            QCOMPARE(komento->text(QAccessible::Name), ensimmainen->text().remove(QLatin1Char('&')));
            // Closed again, so that the second key has to open it anew and is not passed by the
            // menu left over from the first.
            valikko->hide();
        }
        // A right click opens it at the mouse with no command chosen.
        QContextMenuEvent hiiri(QContextMenuEvent::Mouse, QPoint(5, 5),
                                f.sisus().DBGrid1()->viewport()->mapToGlobal(QPoint(5, 5)));
        // Sent as an event of its own with the mouse as the reason, because the menu tells the two
        // ways of opening apart by that reason.
        QApplication::sendEvent(f.sisus().DBGrid1()->viewport(), &hiiri);
        QTRY_VERIFY(valikko->isVisible());
        QCOMPARE(valikko->activeAction(), nullptr);
        valikko->hide();
    }
};

// Makes the application object, runs the slots of the class and gives the exit code. The moc file
// is included after it because the Q_OBJECT class lives in this source file and not in a header.
QTEST_MAIN(TestTanaan)
#include "test_tanaan.moc"
