// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as built, its background pictures and the loader of a
// week, with real widgets on a real database.
#include "faultvfs.h"
#include "mainwindow.h"
#include "toolkit/guard.h"
#include "toolkit/picture.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "toolkit/listbox.h"
#include "toolkit/textbox.h"
#include "watchdog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testutil::rows;
using testutil::scalar;

class TestMainWindow : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    QImage kuva(const QString& nimi) { return toolkit::loadPicture(f.folder->path(QStringLiteral("kuvat/") + nimi)); }

    QList<int> painetut(toolkit::Toolbar* t)
    {
        QList<int> p;
        for (int i = 1; i <= t->count(); ++i)
            if (!t->button(i)->isSeparator() && t->button(i)->value() == 1)
                p << i;
        return p;
    }

    int tunteja() { return scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit")).toInt(); }

private Q_SLOTS:
    // Every connection the program opens goes through a layer that can fill the disk.
    void initTestCase()
    {
        toolkit::useDesktopFont();
        testutil::FaultVfs::install();
    }
    void init() { f.open(); }
    void cleanup()
    {
        toolkit::setEndProgramHook(nullptr);
        f.close();
    }

    // The menu bar's height above the laid-out client area.
    int valikko() const { return f.sisus().Valikkorivi()->height(); }

    // The window at its smallest: the menu bar over the laid-out client area.
    void smallest()
    {
        f.w->showNormal();
        f.w->resize(f.w->minimumSize());
        QTRY_COMPARE(f.w->size(), QSize(639, 449 + valikko()));
    }

    // What a text set on a control shows: a text Qt takes for rich text as
    // its document renders it, any other as it stands.
    static QString shownAs(const QString& text)
    {
        return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    }

    // Every row of the grid lies inside its viewport.
    bool allRowsShow(toolkit::DBGrid* g)
    {
        const int last = g->model()->rowCount() - 1;
        return last == 13 && g->rowViewportPosition(0) == 0 &&
               g->rowViewportPosition(last) + g->rowHeight(last) <= g->viewport()->height();
    }

    // The laid-out 569 twips, or wider where the font needs it for a time.
    int timeColumn()
    {
        // The widest a time is drawn: bold, for the running lesson, inside
        // its frame.
        QFont bold = f.sisus().DBGrid1()->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        const int margins = 2 * (f.sisus().DBGrid1()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        return std::max(toolkit::px(569), fm.horizontalAdvance(QStringLiteral("20.00")) + margins + 2 + 4);
    }

    bool timesShowWhole(toolkit::DBGrid* g)
    {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (!g->cutText(g->model()->index(r, 3)).isEmpty())
                return false;
        return g->model()->rowCount() > 0;
    }

    void windowAsBuilt()
    {
        smallest();
        QVERIFY(valikko() > 0);
        QCOMPARE(f.sisus().Valikkorivi()->geometry(), QRect(0, 0, 639, valikko()));
        QCOMPARE(f.w->minimumSize(), QSize(toolkit::px(9585), toolkit::px(6735) + valikko()));
        QCOMPARE(f.w->clientWidthTwips(), 9585.0);
        QCOMPARE(f.w->clientHeightTwips() - toolkit::twips(valikko()), 6735.0);
        QVERIFY(f.w->isResizable());
        QVERIFY(f.w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!f.w->windowIcon().isNull());
        // At the smallest size the laid-out geometry holds below the menu bar.
        const QPoint alas(0, valikko());
        QCOMPARE(f.sisus().DBGrid1()->geometry(), toolkit::pxRect(540, 960, 8595, 4815).translated(alas));
        QCOMPARE(f.sisus().Toolbar1()->geometry(), toolkit::pxRect(540, 5940, 2175, 420).translated(alas));
        QCOMPARE(f.sisus().Toolbar2()->geometry(), toolkit::pxRect(5460, 5940, 3675, 420).translated(alas));
        QCOMPARE(f.sisus().Image1()->geometry(), QRect(0, valikko(), f.w->width(), f.w->height() - valikko()));
        QCOMPARE(f.sisus().DBGrid1()->rowHeight(0), toolkit::px(450));
        QCOMPARE(f.sisus().DBGrid1()->columnWidth(3), timeColumn());
        QVERIFY(timesShowWhole(f.sisus().DBGrid1()));
        // The window cannot get smaller than that.
        f.w->resize(300, 200);
        QTRY_COMPARE(f.w->size(), QSize(639, 449 + valikko()));

        const QStringList keys{"Kayttaja", "",      "A", "B",       "",     "Leikkaa",
                               "Kopioi",   "Liita", "",  "Tulosta", "Ohje", "Sulje"};
        const QStringList tips{"Vaihdetaan käyttäjää",
                               "",
                               "A-viikko näkyviin",
                               "B-viikko näkyviin",
                               "",
                               "Leikkaa tekstiä",
                               "Kopioi tekstiä",
                               "Liitä tekstiä",
                               "",
                               "Tulostetaan näytössä oleva",
                               "Ohjeet",
                               "Poistutaan lukujärjestyksestä"};
        // The names a screen reader says: a plain imperative, the tooltip
        // (as it stands) its description.
        const QStringList names{"Vaihda käyttäjää",
                                "",
                                "A-viikko",
                                "B-viikko",
                                "",
                                "Leikkaa tekstiä",
                                "Kopioi tekstiä",
                                "Liitä tekstiä",
                                "",
                                "Tulosta viikko",
                                "Ohje",
                                "Sulje Viikkari"};
        QCOMPARE(f.sisus().Toolbar2()->count(), 12);
        for (int i = 1; i <= 12; ++i) {
            toolkit::ToolbarButton* b = f.sisus().Toolbar2()->button(i);
            QCOMPARE(b->isSeparator(), keys[i - 1].isEmpty());
            if (b->isSeparator())
                continue;
            QCOMPARE(b->key(), keys[i - 1]);
            QCOMPARE(b->plainToolTip(), tips[i - 1]);
            QVERIFY(b->toolTip().startsWith(tips[i - 1] + QStringLiteral(" (")));
            QCOMPARE(b->accessibleName(), names[i - 1]);
            QVERIFY(!b->icon().isNull());
            // The toolbar is one tab stop; a click takes no focus.
            QCOMPARE(b->focusPolicy(), i == 1 ? Qt::TabFocus : Qt::NoFocus);
        }
        QCOMPARE(f.sisus().Toolbar1()->count(), 6);
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.sisus().Toolbar1()->button(i)->key(), QStringLiteral("n%1").arg(i));
            QCOMPARE(f.sisus().Toolbar1()->button(i)->plainToolTip(), QStringLiteral("Täältä vaihdetaan taustakuvaa"));
            QVERIFY(!f.sisus().Toolbar1()->button(i)->icon().isNull());
        }
        QCOMPARE(f.sisus().ImageList2().count(), 29);
        QCOMPARE(f.sisus().ImageList2().key(10), QStringLiteral("Kayttaja"));
        QCOMPARE(f.sisus().ImageList2().key(11), QString());
        QCOMPARE(f.sisus().ImageList2().key(29), QStringLiteral("Hylkaa"));
        for (int i = 1; i <= 29; ++i)
            QVERIFY(!f.sisus().ImageList2().picture(i).isNull());
        // The toolbars' pictures are drawn, at the size of a button's icon.
        for (const char* key :
             {"Tulosta", "A", "B", "n1", "n6", "Kayttaja", "Ohje", "Leikkaa", "Kopioi", "Liita", "Sulje"}) {
            const QImage picture = f.sisus().ImageList2().picture(QString::fromLatin1(key));
            QCOMPARE(picture.size(), QSize(16, 16));
            bool drawn = false;
            for (int y = 0; y < 16 && !drawn; ++y)
                for (int x = 0; x < 16 && !drawn; ++x)
                    drawn = qAlpha(picture.pixel(x, y)) != 0;
            QVERIFY2(drawn, key);
        }
    }

    // Each picture is read at the sizes drawn: the toolbars' at their
    // buttons' size once the window is on screen, a menu's when it opens,
    // and none at a size that the screen does not draw (twice the size on a
    // screen of one device pixel a pixel, or the other way round).
    void picturesAreReadAtTheSizesDrawn()
    {
        const toolkit::ImageList& kuvat = f.sisus().ImageList2();
        const int ratio = qRound(f.w->devicePixelRatioF());
        const QSize napissa = QSize(24, 24) * ratio;
        const QSize valikossa = QSize(16, 16) * ratio;
        const QStringList napit{"Tulosta", "A",        "B",    "n1",      "n2",     "n3",    "n4",   "n5",
                                "n6",      "Kayttaja", "Ohje", "Leikkaa", "Kopioi", "Liita", "Sulje"};
        for (const QString& k : napit)
            QTRY_COMPARE(kuvat.sizesRead(k), QList<QSize>{napissa});
        QCOMPARE(kuvat.sizesRead(QStringLiteral("Koko")), QList<QSize>{});

        // F10 opens the file menu, with the print and close commands.
        auto* ruudukko = f.w->findChild<QWidget*>(QStringLiteral("DBGrid1"));
        QVERIFY(ruudukko);
        QTest::keyClick(ruudukko, Qt::Key_F10);
        auto* tiedosto = f.sisus().Valikkorivi()->findChild<QMenu*>(QStringLiteral("valikkoTiedosto"));
        QTRY_VERIFY(tiedosto->isVisible());
        for (const char* k : {"Tulosta", "Sulje"})
            QTRY_COMPARE(kuvat.sizesRead(QString::fromLatin1(k)), (QList<QSize>{valikossa, napissa}));
        QCOMPARE(kuvat.sizesRead(QStringLiteral("Leikkaa")), QList<QSize>{napissa});
        QTest::keyClick(tiedosto, Qt::Key_Escape);
        QTRY_VERIFY(!tiedosto->isVisible());
    }

    void pictureNumbers_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("tiedosto"); // empty: nothing loads
        QTest::newRow("0") << 0 << "pohja1.bmp";
        QTest::newRow("1") << 1 << "pohja1.bmp";
        QTest::newRow("4") << 4 << "pohja4.gif";
        QTest::newRow("6") << 6 << "pohja6.gif";
        QTest::newRow("7") << 7 << "";
        QTest::newRow("-1") << -1 << "";
        QTest::newRow("32767") << 32767 << "";
    }

    void pictureNumbers()
    {
        QFETCH(int, n);
        QFETCH(QString, tiedosto);
        f.w->asetaTausta(2);
        f.w->asetaTausta(static_cast<std::int16_t>(n));
        QCOMPARE(f.sisus().Image1()->picture(), kuva(tiedosto.isEmpty() ? QStringLiteral("pohja2.gif") : tiedosto));
        QCOMPARE(toolkit::screenCursor(), 0);
    }

    void aMissingOrBrokenPictureKeepsThePrevious()
    {
        QFile::remove(f.folder->path(QStringLiteral("kuvat/pohja3.gif")));
        QFile broken(f.folder->path(QStringLiteral("kuvat/pohja5.gif")));
        QVERIFY(broken.open(QIODevice::ReadWrite));
        broken.resize(40); // cut short
        broken.close();
        f.w->asetaTausta(2);
        f.w->asetaTausta(3);
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja2.gif")));
        f.w->asetaTausta(5);
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja2.gif")));
        QCOMPARE(toolkit::screenCursor(), 0);
        for (int n : {1, 2, 4, 6}) {
            f.w->asetaTausta(static_cast<std::int16_t>(n));
            QCOMPARE(f.sisus().Image1()->picture(),
                     kuva(n == 1 ? QStringLiteral("pohja1.bmp") : QStringLiteral("pohja%1.gif").arg(n)));
        }
        // Without the folder nothing loads either.
        const QImage kuusi = kuva(QStringLiteral("pohja6.gif"));
        QCOMPARE(f.sisus().Image1()->picture(), kuusi);
        QVERIFY(QDir(f.folder->path(QStringLiteral("kuvat"))).removeRecursively());
        f.w->asetaTausta(1);
        QCOMPARE(f.sisus().Image1()->picture(), kuusi);
        QCOMPARE(toolkit::screenCursor(), 0);
    }

    void thePictureFillsTheClientArea()
    {
        // Four quadrants of a small picture end up in the four corners.
        QImage q(4, 2, QImage::Format_RGB32);
        q.fill(Qt::red);
        for (int y = 0; y < 2; ++y) {
            q.setPixelColor(3, y, Qt::blue);
            q.setPixelColor(0, y, y ? Qt::green : Qt::red);
        }
        QVERIFY(q.save(f.folder->path(QStringLiteral("kuvat/pohja1.bmp")), "BMP"));
        f.w->asetaTausta(1);
        // The client area below the menu bar.
        for (const QSize size : {QSize(639, 449), QSize(1200, 900)}) {
            f.w->resize(size + QSize(0, valikko()));
            QTRY_COMPARE(f.w->size(), size + QSize(0, valikko()));
            const QImage shot = f.sisus().Image1()->grab().toImage();
            QCOMPARE(shot.size(), size);
            const int r = size.width() - 1;
            const int b = size.height() - 1;
            QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::red));
            QCOMPARE(shot.pixelColor(0, b), QColor(Qt::green));
            QCOMPARE(shot.pixelColor(r, 0), QColor(Qt::blue));
            QCOMPARE(shot.pixelColor(r, b), QColor(Qt::blue));
        }
    }

    void backgroundButtonsStoreTheChoice()
    {
        kayttajaId = f.firstKid;
        for (int kerta = 0; kerta < 2; ++kerta) {
            QTest::mouseClick(f.sisus().Toolbar1()->button(5), Qt::LeftButton);
            QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{5});
            QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja5.gif")));
            QCOMPARE(scalar(f.db(), QStringLiteral("SELECT taustaid FROM käyttäjä WHERE kid=%1").arg(f.firstKid)),
                     QStringLiteral("5"));
        }
        // The last button too is released for a user of another picture.
        QTest::mouseClick(f.sisus().Toolbar1()->button(6), Qt::LeftButton);
        QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{6});
        testutil::sql(f.db(), QStringLiteral("UPDATE käyttäjä SET taustaid=5 WHERE kid=%1").arg(f.firstKid));
        // Another user and back: the stored picture comes back.
        const int toinen = f.showUser(QStringLiteral("TOINEN"), QStringLiteral("2"));
        QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{2});
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja2.gif")));
        Q_UNUSED(toinen);
        kayttajaId = f.firstKid;
        f.w->haeLukkari(f.firstKid, 1);
        QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{5});
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja5.gif")));

        // A current user without a record: the picture changes, nothing is stored.
        const auto ennen = rows(f.db(), QStringLiteral("SELECT * FROM käyttäjä"));
        kayttajaId = 999;
        QTest::mouseClick(f.sisus().Toolbar1()->button(3), Qt::LeftButton);
        QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{3});
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja3.gif")));
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT * FROM käyttäjä")), ennen);
    }

    void anUncaughtFailureIsShownAndEndsTheProgram()
    {
        int loppu = -1;
        toolkit::setEndProgramHook([&](int status) { loppu = status; });
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        kanta->close();
        QTest::mouseClick(f.sisus().Toolbar1()->button(2), Qt::LeftButton);
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        const toolkit::ShownBox box = toolkit::MessageBoxSeam::shown().first();
        QCOMPARE(box.title, QStringLiteral("Viikkari"));
        QVERIFY2(box.prompt.contains(QString::number(store::errNotSupported)), qPrintable(box.prompt));
        QVERIFY(box.prompt.contains(QStringLiteral("Tietokanta on suljettu.")));
        QVERIFY(loppu != 0 && loppu != -1);
    }

    void closingClosesTheDatabaseOnce()
    {
        QVERIFY(kanta->isOpen());
        f.w->close(); // the close box
        QVERIFY(!kanta->isOpen());
        QCOMPARE(f.sisus().kannanSulkemiset(), 1);
        f.w->unload();
        QCOMPARE(f.sisus().kannanSulkemiset(), 1);
    }

    // ---- the loader -------------------------------------------------------

    void anUnknownUserChangesNothing()
    {
        f.w->asetaTausta(4);
        const QString caption = f.w->caption();
        const int rivit = f.sisus().DBGrid1()->model()->rowCount();
        const QString lahde = f.sisus().Data1()->recordSource();
        const int ennen = tunteja();
        f.w->haeLukkari(4242, 2);
        QCOMPARE(f.w->caption(), caption);
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja4.gif")));
        QCOMPARE(f.sisus().Data1()->recordSource(), lahde);
        QCOMPARE(f.sisus().DBGrid1()->model()->rowCount(), rivit);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("A"))->value(), 1);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 0);
        QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{1});
        QCOMPARE(tunteja(), ennen);
    }

    void aWeekIsMadeOnFirstDisplay()
    {
        // The start-up showed the first user's A week.
        QCOMPARE(f.w->caption(), QStringLiteral("Lukujärjestys: TESTI"));
        QCOMPARE(tunteja(), 14);
        QCOMPARE(f.sisus().DBGrid1()->model()->rowCount(), 14);
        for (int r = 0; r < 14; ++r)
            QCOMPARE(f.sisus().DBGrid1()->model()->index(r, 3).data().toString(), QStringLiteral("%1.00").arg(7 + r));
        const auto aViikko = rows(f.db(), QStringLiteral("SELECT * FROM tunnit ORDER BY rowid"));
        f.w->haeLukkari(f.firstKid, 1);
        QCOMPARE(tunteja(), 14);
        f.w->haeLukkari(f.firstKid, 2);
        QCOMPARE(tunteja(), 28);
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT * FROM tunnit WHERE viikko=1 ORDER BY rowid")), aViikko);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("A"))->value(), 0);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 1);
        // Week 3 has rows of its own and leaves the buttons as they were.
        f.w->haeLukkari(f.firstKid, 3);
        QCOMPARE(tunteja(), 42);
        QCOMPARE(f.sisus().DBGrid1()->model()->rowCount(), 14);
        QCOMPARE(f.sisus().Data1()->recordSource(), store::timetableQuery(f.firstKid, 3));
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("A"))->value(), 0);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 1);
    }

    void aWeekIsMadeWholeOrNotAtAll()
    {
        // The disk fills up at every write of the making in turn: the week is
        // there whole, or the making failed and left no row of it.
        const int kid = testutil::addUser(f.db(), QStringLiteral("TAYSI"));
        const int ennen = tunteja();
        int epaonnistui = 0;
        for (int kirjoituksia = 0; kirjoituksia < 12; ++kirjoituksia) {
            int virhe = 0;
            {
                testutil::FaultVfs::Full taysi(kirjoituksia);
                try {
                    f.w->haeLukkari(kid, 2);
                } catch (const store::Error& e) {
                    virhe = e.number();
                }
            }
            if (virhe) {
                ++epaonnistui;
                QCOMPARE(virhe, int(store::errWriteFailure));
                QCOMPARE(tunteja(), ennen);
            } else {
                QCOMPARE(tunteja(), ennen + 14);
                testutil::sql(f.db(), QStringLiteral("DELETE FROM tunnit WHERE kid=%1").arg(kid));
            }
        }
        QVERIFY(epaonnistui > 0 && epaonnistui < 12);
        // A week left short by an older program is completed, lesson by
        // lesson, and what its rows hold stays.
        testutil::sql(f.db(), QStringLiteral("INSERT INTO tunnit(kid, viikko, tunti, klo, Maanantai) VALUES "
                                             "(%1, 2, 1, '07:00:00', 'Uinti'), (%1, 2, 2, '08:15:00', NULL), "
                                             "(%1, 2, 5, '11:00:00', 'Kemia')")
                                  .arg(kid));
        f.w->haeLukkari(kid, 2);
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT tunti, klo, Maanantai FROM tunnit WHERE kid=%1 AND viikko=2 "
                                             "ORDER BY tunti")
                                  .arg(kid))
                     .size(),
                 std::size_t(14));
        QCOMPARE(scalar(f.db(),
                        QStringLiteral("SELECT count(DISTINCT tunti) FROM tunnit WHERE kid=%1 AND viikko=2").arg(kid)),
                 QStringLiteral("14"));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE kid=%1 AND tunti=2").arg(kid)),
                 QStringLiteral("08:15:00"));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT klo FROM tunnit WHERE kid=%1 AND tunti=4").arg(kid)),
                 QStringLiteral("10:00:00"));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE kid=%1 AND tunti=5").arg(kid)),
                 QStringLiteral("Kemia"));
        QCOMPARE(f.sisus().DBGrid1()->model()->rowCount(), 14);
        f.w->haeLukkari(kid, 2);
        QCOMPARE(tunteja(), ennen + 14);
    }

    void backgroundAndCaptionFollowTheUser()
    {
        const int nolla = f.showUser(QStringLiteral("NOLLA"), QStringLiteral("0"));
        QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{});
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja1.bmp")));
        f.showUser(QStringLiteral("NELJA"), QStringLiteral("4"));
        QCOMPARE(painetut(f.sisus().Toolbar1()), QList<int>{4});
        QCOMPARE(f.sisus().Image1()->picture(), kuva(QStringLiteral("pohja4.gif")));
        f.showUser(QString(), QStringLiteral("2"));
        QCOMPARE(f.w->caption(), QStringLiteral("Lukujärjestys: "));
        Q_UNUSED(nolla);
    }

    void badBackgroundIdsStopTheLoad_data()
    {
        QTest::addColumn<QString>("taustaid");
        QTest::addColumn<QString>("kuvaJalkeen");
        QTest::newRow("Null fails before the picture changes") << "NULL"
                                                               << "pohja2.gif";
        QTest::newRow("9 releases the buttons, then fails") << "9"
                                                            << "pohja2.gif";
    }

    void badBackgroundIdsStopTheLoad()
    {
        QFETCH(QString, taustaid);
        QFETCH(QString, kuvaJalkeen);
        f.showUser(QStringLiteral("KAKSI"), QStringLiteral("2"));
        const QString caption = f.w->caption();
        const int kid = testutil::addUser(f.db(), QStringLiteral("HUONO"), taustaid);
        bool virhe = false;
        try {
            f.w->haeLukkari(kid, 1);
        } catch (const store::Error&) {
            virhe = true;
        }
        QVERIFY(virhe);
        QCOMPARE(f.w->caption(), caption);
        QCOMPARE(f.sisus().Image1()->picture(), kuva(kuvaJalkeen));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(kid)),
                 QStringLiteral("0"));
    }

    void theGridLayout()
    {
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET klo='08:30:00' WHERE tunti=2"));
        f.w->haeLukkari(f.firstKid, 1);
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        QCOMPARE(g->columnCount(), 9);
        for (int c = 0; c < 3; ++c) {
            QVERIFY(!g->column(c).visible());
            QVERIFY(g->isColumnHidden(c));
        }
        for (int c = 3; c < 9; ++c) {
            QVERIFY(g->column(c).visible());
            QVERIFY(!g->column(c).allowSizing());
            QCOMPARE(g->horizontalHeader()->sectionResizeMode(c), QHeaderView::Fixed);
            QVERIFY(g->column(c).wrapText());
        }
        QCOMPARE(g->columnWidth(3), timeColumn());
        QVERIFY(timesShowWhole(g));
        QCOMPARE(g->column(3).numberFormat(), QStringLiteral("h.mm"));
        QCOMPARE(g->model()->index(1, 3).data(Qt::DisplayRole).toString(), QStringLiteral("8.30"));
        QCOMPARE(g->model()->index(1, 3).data(Qt::EditRole).toString(), QStringLiteral("8:30"));
        QCOMPARE(g->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Maanantai"));
        QCOMPARE(g->rowHeight(), 450.0);
        QVERIFY(!g->recordSelectors());
        // The five day columns fit beside the time column.
        int leveys = 0;
        for (int c = 3; c < 9; ++c)
            leveys += g->columnWidth(c);
        QTRY_VERIFY2(!g->horizontalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("columns %1, viewport %2, vertical bar %3")
                                    .arg(leveys)
                                    .arg(g->viewport()->width())
                                    .arg(g->verticalScrollBar()->isVisible() ? g->verticalScrollBar()->width() : 0)));
        QVERIFY2(leveys <= g->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(leveys).arg(g->viewport()->width())));
        QVERIFY(leveys >= g->viewport()->width() - 12);
    }

    void fewerColumnsThanTheLayoutExpects()
    {
        // A tunnit with only its three key fields, rows already there.
        testutil::sql(f.db(), QStringLiteral("CREATE TABLE t2(kid INTEGER, viikko SMALLINT, tunti SMALLINT);"
                                             "INSERT INTO t2 SELECT kid, 2, tunti FROM tunnit;"
                                             "DROP TABLE tunnit; ALTER TABLE t2 RENAME TO tunnit;"
                                             "CREATE INDEX kidviikko ON tunnit(kid, viikko);"));
        kanta.reset();
        kanta.emplace(store::defaultWorkspace().openDatabase(f.db()));
        f.sisus().Data1()->setDatabaseName(f.db());
        f.sisus().DBGrid1()->setRowHeight(300);
        f.w->haeLukkari(f.firstKid, 2);
        QCOMPARE(f.sisus().DBGrid1()->columnCount(), 3);
        QCOMPARE(f.sisus().DBGrid1()->rowHeight(), 450.0);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("B"))->value(), 1);
        QCOMPARE(f.sisus().Toolbar2()->button(QStringLiteral("A"))->value(), 0);
    }
    // ---- the window's size ----------------------------------------------

    void theDefaultSizeShowsEveryRow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("allFit"); // the screen has room for every row
        QTest::newRow("1366 x 768") << QSize(1366, 768) << true;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << true;
        QTest::newRow("1024 x 600") << QSize(1024, 600) << true;
        QTest::newRow("a smaller screen: as large as fits") << QSize(700, 500) << false;
        QTest::newRow("smaller than the window") << QSize(600, 400) << false;
    }

    void theDefaultSizeShowsEveryRow()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, allFit);
        toolkit::setScreenSizeTwips(toolkit::twips(screen.width()), toolkit::twips(screen.height()));
        const QSize koko = f.w->oletusKoko();
        toolkit::clearScreenSizeTwips();
        f.w->resize(koko);
        QTRY_COMPARE(f.w->size(), koko);
        QVERIFY(koko.width() >= 639 && koko.height() >= 449);
        const QSize outer(toolkit::px(f.w->outerWidthTwips()), toolkit::px(f.w->outerHeightTwips()));
        if (screen.width() >= 639 + 4) {
            QVERIFY2(outer.width() <= screen.width() && outer.height() <= screen.height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(outer.width()).arg(outer.height())));
        }
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        QCOMPARE(allRowsShow(g), allFit);
        if (allFit) {
            QVERIFY(!g->verticalScrollBar()->isVisible());
            // Room for two lines of text in each row.
            QVERIFY(g->rowHeight(0) >= 2 * QFontMetrics(g->font()).lineSpacing() ||
                    outer.height() >= screen.height() - 8);
        } else {
            // As large as fits.
            QVERIFY(outer.height() >= screen.height() - 1 || koko.height() == 449);
        }
    }

    void theGridFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
        QTest::newRow("1000 x 700") << QSize(1000, 700);
        QTest::newRow("wide and low") << QSize(1500, 600);
    }

    void theGridFollowsTheWindow()
    {
        QFETCH(QSize, size);
        f.w->resize(size);
        QTRY_COMPARE(f.w->size(), size);
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        const int w = size.width();
        const int y = valikko();
        const int h = size.height();
        // Margins below the menu bar, and the toolbars at their distances
        // from the lower edge (and the command toolbar from the right edge).
        QCOMPARE(g->geometry(), QRect(36, y + 64, w - 36 - 30, h - y - 64 - 64));
        QCOMPARE(f.sisus().Toolbar1()->geometry(), QRect(36, h - 53, 145, 28));
        QCOMPARE(f.sisus().Toolbar2()->geometry(), QRect(w - 275, h - 53, 245, 28));
        QCOMPARE(f.sisus().Image1()->geometry(), QRect(0, y, w, h - y));
        // The fourteen rows fill the grid's height.
        QVERIFY(allRowsShow(g));
        QCOMPARE(g->rowViewportPosition(13) + g->rowHeight(13), g->viewport()->height());
        QVERIFY(g->rowHeight(0) - g->rowHeight(13) <= 1);
        QVERIFY(!g->verticalScrollBar()->isVisible());
        // The time column keeps its width, the day columns share the rest.
        QCOMPARE(g->columnWidth(3), timeColumn());
        int leveys = g->columnWidth(3);
        for (int c = 4; c < 9; ++c) {
            QVERIFY(qAbs(g->columnWidth(c) - g->columnWidth(4)) <= 1);
            leveys += g->columnWidth(c);
        }
        QCOMPARE(leveys, g->viewport()->width());
        QVERIFY(!g->horizontalScrollBar()->isVisible());
    }

    void maximised()
    {
        f.w->showMaximized();
        QTRY_VERIFY(f.w->isMaximized());
        QTRY_VERIFY(f.w->width() > 639);
        QVERIFY(allRowsShow(f.sisus().DBGrid1()));
        QCOMPARE(f.w->height() - f.sisus().Toolbar1()->y(), 53);
        f.w->showNormal();
    }

    // Texts that look like HTML, as a lesson's tooltip and as a name in
    // the caption and the users list: each shows as typed, and nothing that
    // one names is opened (an image at a FIFO would hold the program in the
    // open: the watchdog ends a run that hangs).
    void aTextThatLooksLikeHtmlShowsAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("an image at a FIFO") << QStringLiteral("<img src=\"%F\">");
        QTest::newRow("a link") << QStringLiteral("<a href=\"file:///etc/passwd\">linkki</a>");
        QTest::newRow("bold") << QStringLiteral("<b>lihava</b> teksti");
        QTest::newRow("an entity") << QStringLiteral("Äidinkieli &amp; kirjallisuus");
    }

    void aTextThatLooksLikeHtmlShowsAsTyped()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("p"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        text.replace(QStringLiteral("%F"), fifo);
        const QString lesson = text + QStringLiteral(" ja tuo harppi ja viivoitin ja laskin ja kirja mukaan tunnille");
        const testutil::Watchdog watchdog("a text that looks like HTML", std::chrono::seconds(60));
        smallest();
        testutil::sql(
            f.db(), QStringLiteral("UPDATE tunnit SET Tiistai = ?1 WHERE tunti = 3; UPDATE käyttäjä SET nimi = ?2")
                        .replace(QStringLiteral("?1"),
                                 QLatin1Char('\'') + QString(lesson).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                     QLatin1Char('\''))
                        .replace(QStringLiteral("?2"),
                                 QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                     QLatin1Char('\'')));
        f.w->haeLukkari(f.firstKid, 1);
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Lukujärjestys: ") + text);

        toolkit::DBGrid* g = f.sisus().DBGrid1();
        QTRY_VERIFY(g->rowHeight(2) > 0);
        QCOMPARE(g->model()->index(2, 5).data(Qt::DisplayRole).toString(), lesson);
        g->verticalHeader()->resizeSection(2, g->rowHeight(1));
        const QModelIndex cell = g->model()->index(2, 5);
        QTRY_VERIFY(!cell.data(Qt::ToolTipRole).isNull());
        QCOMPARE(shownAs(cell.data(Qt::ToolTipRole).toString()), lesson);
        const QRect low = g->visualRect(cell);
        QHelpEvent help(QEvent::ToolTip, low.center(), g->viewport()->mapToGlobal(low.center()));
        QApplication::sendEvent(g->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(shownAs(QToolTip::text()), lesson);
        // The tooltip is painted, its document laid out, with nothing loaded.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel"))
                w->grab();
        QToolTip::hideText();

        toolkit::ListBox list(nullptr);
        list.addItem(text);
        list.setItemToolTip(0, text);
        QCOMPARE(list.itemText(0), text);
        toolkit::Label label(text, nullptr);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        label.grab();
        // A writer that opens the FIFO without waiting finds no reader: no
        // control opened it.
        const int w = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        QCOMPARE(w, -1);
        QCOMPARE(errno, ENXIO);
    }

    void aRowGrowsToShowItsWholeText()
    {
        smallest();
        const QString pitka = QStringLiteral("Matematiikka, luokka 204, tuo harppi ja viivoitin ja laskin mukaan");
        testutil::sql(f.db(),
                      QStringLiteral("UPDATE tunnit SET Tiistai='%1', Maanantai='Kuvis' WHERE tunti=3").arg(pitka));
        f.w->haeLukkari(f.firstKid, 1);
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        // The row of the long text is taller than the others and shows it
        // whole: no tooltip is needed, every word is drawn.
        QTRY_VERIFY(g->rowHeight(2) > g->rowHeight(1));
        QVERIFY(g->model()->index(2, 5).data(Qt::ToolTipRole).isNull());
        const QRect cell = g->visualRect(g->model()->index(2, 5));
        QStyleOptionViewItem opt;
        opt.initFrom(g->viewport());
        opt.rect = cell;
        opt.font = g->font();
        opt.fontMetrics = QFontMetrics(g->font());
        opt.features = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDisplay;
        opt.text = pitka;
        g->fitText(opt);
        QVERIFY2(!opt.text.contains(QChar(0x2026)), qPrintable(opt.text));
        QCOMPARE(QString(opt.text).replace(QChar::LineSeparator, QLatin1Char(' ')).simplified(), pitka);

        // A row made lower by hand shows the lines that fit whole, the last
        // one ending in an ellipsis, and the whole text in a tooltip.
        g->verticalHeader()->resizeSection(2, g->rowHeight(1));
        const QRect low = g->visualRect(g->model()->index(2, 5));
        QCOMPARE(shownAs(g->model()->index(2, 5).data(Qt::ToolTipRole).toString()), pitka);
        QVERIFY(g->model()->index(2, 4).data(Qt::ToolTipRole).isNull());
        QVERIFY(g->model()->index(2, 6).data(Qt::ToolTipRole).isNull()); // empty
        QHelpEvent help(QEvent::ToolTip, low.center(), g->viewport()->mapToGlobal(low.center()));
        QApplication::sendEvent(g->viewport(), &help);
        QTRY_COMPARE(shownAs(QToolTip::text()), pitka);
        QToolTip::hideText();
        opt.rect = low;
        opt.text = pitka;
        g->fitText(opt);
        QVERIFY2(opt.text.endsWith(QChar(0x2026)), qPrintable(opt.text));
        QString alku = opt.text.section(QChar::LineSeparator, 0, 0);
        alku.remove(QChar(0x2026));
        QVERIFY2(alku.size() > 3 && pitka.startsWith(alku), qPrintable(alku));
        const int lines = static_cast<int>(opt.text.count(QChar::LineSeparator)) + 1;
        QVERIFY(lines * QFontMetrics(g->font()).height() <= low.height());
        QVERIFY((lines + 1) * QFontMetrics(g->font()).height() > low.height());
    }

    // Showing a week lays the grid out in many steps (the rows, the columns
    // hidden and sized, the row height, the user's text size), fitted once
    // after the last, its headers placed once: the grid is laid out as a fit
    // of its own would lay it out, before anything is drawn, at each text
    // size.
    void aWeekShownIsFittedBeforeItIsDrawn_data()
    {
        QTest::addColumn<int>("larger");
        QTest::newRow("100 %") << 0;
        QTest::newRow("150 %") << 4;
        QTest::newRow("200 %") << 5;
    }

    void aWeekShownIsFittedBeforeItIsDrawn()
    {
        QFETCH(int, larger);
        smallest();
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET Tiistai='Matematiikka, luokka 204, tuo harppi ja "
                                             "viivoitin ja laskin mukaan' WHERE tunti=3"));
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        for (int i = 0; i < larger; ++i)
            QTest::keyClick(g, Qt::Key_Plus, Qt::ControlModifier);
        // The user's text size comes back while the week is laid out, so
        // that the headers' texts grow inside the steps.
        g->setFont(f.w->font());
        g->horizontalHeader()->setFont(f.w->font());
        f.w->haeLukkari(f.firstKid, 2);
        f.w->haeLukkari(f.firstKid, 1);
        const auto layout = [g] {
            QList<int> sizes;
            for (int r = 0; r < g->model()->rowCount(); ++r)
                sizes << g->rowHeight(r);
            for (int c = 0; c < g->model()->columnCount(); ++c)
                sizes << g->columnWidth(c);
            return sizes;
        };
        const QList<int> shown = layout();
        QVERIFY(g->rowHeight(2) > g->rowHeight(1));
        // The column headers too, placed once at the end: as tall as their
        // texts at this size, the cells right below them.
        QCOMPARE(g->horizontalHeader()->height(), g->horizontalHeader()->sizeHint().height());
        QCOMPARE(g->viewport()->geometry().top(), g->horizontalHeader()->geometry().bottom() + 1);
        g->setFillViewport(true); // fits at once
        QCOMPARE(shown, layout());
        for (int i = 0; i < larger; ++i)
            QTest::keyClick(g, Qt::Key_Minus, Qt::ControlModifier);
    }

    // At every step of the text size (and, run again at twice the scale, at
    // 2x) a 60-character lesson shows whole: its row grows, and the grid
    // scrolls when the rows no longer fit. Also as the running lesson, whose
    // text is bold.
    void aLongTextShowsWholeAtEverySize_data()
    {
        QTest::addColumn<QDateTime>("kello");
        QTest::newRow("on a Sunday") << QDateTime(QDate(2026, 12, 27), QTime(15, 15));
        QTest::newRow("running on Wednesday") << QDateTime(QDate(2026, 12, 23), QTime(15, 15));
    }
    void aLongTextShowsWholeAtEverySize()
    {
        QFETCH(QDateTime, kello);
        f.close();
        f.kello = [kello] { return kello; };
        const auto systeeminKello = qScopeGuard([&] { f.kello = nullptr; });
        f.open();
        const QString pitka = QStringLiteral("Äidinkieli 203 – kirjasto, ota mukaan kirja, vihko ja kynät!");
        QCOMPARE(pitka.size(), 60);
        testutil::sql(
            f.db(),
            QStringLiteral("UPDATE tunnit SET Keskiviikko='%1', Maanantai='Matematiikka' WHERE tunti=9").arg(pitka));
        f.w->haeLukkari(f.firstKid, 1);
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        const QModelIndex solu = g->model()->index(8, 6);
        auto whole = [&](const char* where) {
            QCoreApplication::processEvents();
            g->scrollTo(solu);
            const QRect cell = g->visualRect(solu);
            QVERIFY2(cell.top() >= 0 && cell.bottom() < g->viewport()->height(), where);
            QVERIFY2(solu.data(Qt::ToolTipRole).isNull(), where);
            QStyleOptionViewItem opt;
            opt.initFrom(g->viewport());
            opt.rect = cell;
            opt.font = g->font();
            opt.fontMetrics = QFontMetrics(g->font());
            opt.features = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDisplay;
            opt.text = pitka;
            g->fitText(opt);
            QVERIFY2(!opt.text.contains(QChar(0x2026)), where);
            // Each drawn line fits the cell's width, and all of them its height.
            const QStringList lines = opt.text.split(QChar::LineSeparator);
            const QFontMetrics fm(g->font());
            const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
            for (const QString& l : lines)
                QVERIFY2(fm.horizontalAdvance(l) <= cell.width() - 2 * margin,
                         qPrintable(where + QStringLiteral(": ") + l));
            QVERIFY2(lines.size() * fm.lineSpacing() <= cell.height(), where);
            QCOMPARE(lines.join(QLatin1Char(' ')).simplified(), pitka);
            // The other rows stay as tall as the row height at least.
            QVERIFY2(g->rowHeight(0) >= toolkit::px(g->rowHeight()) - 1, where);
        };
        whole("100 %");
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(g, Qt::Key_Plus, Qt::ControlModifier);
            whole(qPrintable(QStringLiteral("%1 %").arg(f.sisus().suurennus().prosentti())));
        }
        QCOMPARE(f.sisus().suurennus().prosentti(), 200);
        // At 200 % the fourteen rows no longer fit: the grid scrolls.
        QVERIFY(g->verticalScrollBar()->isVisible());
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(g, Qt::Key_Minus, Qt::ControlModifier);
            whole(qPrintable(QStringLiteral("%1 %").arg(f.sisus().suurennus().prosentti())));
        }
        QCOMPARE(f.sisus().suurennus().prosentti(), 70);
    }

    // The running lesson's start time, drawn bold inside its frame, stays on
    // one line at every text size (and, run again at twice the scale, at
    // 2x): "10.00" is never broken into "10.0" and "0".
    void theRunningLessonsTimeIsNeverBroken()
    {
        f.close();
        f.kello = [] { return QDateTime(QDate(2026, 12, 22), QTime(10, 15)); }; // a Tuesday
        f.open();
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        g->setFocus();
        QVERIFY(g->model()->index(3, 3).data(Qt::FontRole).value<QFont>().bold());
        auto oneLine = [&](const QString& where) {
            QCoreApplication::processEvents();
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                const QModelIndex aika = g->model()->index(r, 3);
                QStyleOptionViewItem opt;
                opt.initFrom(g->viewport());
                // Inside the running lesson's frame at its left, as it is drawn.
                opt.rect = g->visualRect(aika).adjusted(4, 4, 0, -4);
                const QVariant font = aika.data(Qt::FontRole);
                opt.font = font.isValid() ? font.value<QFont>() : g->font();
                opt.fontMetrics = QFontMetrics(opt.font);
                opt.features = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDisplay;
                opt.text = aika.data(Qt::DisplayRole).toString();
                g->fitText(opt);
                QVERIFY2(!opt.text.contains(QChar::LineSeparator) && !opt.text.contains(QChar(0x2026)),
                         qPrintable(QStringLiteral("%1, row %2: %3").arg(where).arg(r + 1).arg(opt.text)));
            }
        };
        oneLine(QStringLiteral("100 %"));
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(g, Qt::Key_Plus, Qt::ControlModifier);
            oneLine(QStringLiteral("%1 %").arg(f.sisus().suurennus().prosentti()));
        }
    }

    // A stored text size of any number shows at the nearest step.
    void aStoredTextSizeOfAnyNumberIsAStep()
    {
        const std::pair<const char*, int> tapaukset[] = {
            {"-2147483648", 70}, {"2147483647", 200}, {"-1", 70}, {"126", 125}};
        for (const auto& [arvo, askel] : tapaukset) {
            testutil::sql(f.db(),
                          QStringLiteral("DELETE FROM asetukset WHERE kid=%1 AND nimi='suurennus'; "
                                         "INSERT INTO asetukset(kid, nimi, arvo) VALUES (%1, 'suurennus', '%2')")
                              .arg(f.firstKid)
                              .arg(QLatin1String(arvo)));
            f.w->haeLukkari(f.firstKid, 1);
            QCOMPARE(f.sisus().suurennus().prosentti(), askel);
        }
    }

    void ctrlPlusAndMinusZoomTheGridAndAreRemembered()
    {
        toolkit::DBGrid* g = f.sisus().DBGrid1();
        const double perus = f.w->font().pointSizeF();
        QVERIFY(perus >= 10.0);
        QCOMPARE(g->font().pointSizeF(), perus);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(g, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(f.sisus().suurennus().prosentti(), 125);
        QCOMPARE(g->font().pointSizeF(), perus * 1.25);
        QCOMPARE(g->horizontalHeader()->font().pointSizeF(), perus * 1.25); // the days' names grow too
        QVERIFY(g->columnWidth(3) >= toolkit::px(569 * 1.25));
        QVERIFY(timesShowWhole(g));
        QCOMPARE(g->rowHeight(), 450 * 1.25);
        const QString asetus =
            QStringLiteral("SELECT arvo FROM asetukset WHERE kid=%1 AND nimi='suurennus'").arg(f.firstKid);
        QCOMPARE(scalar(f.db(), asetus), QStringLiteral("125"));
        // Typed into an open editor, the keys still zoom and type nothing.
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_K);
        QVERIFY(g->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(f.sisus().suurennus().prosentti(), 110);
        QCOMPARE(g->text(), QStringLiteral("k"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

        // Another user has a size of their own; the first one gets theirs back.
        const int toinen = f.showUser(QStringLiteral("TOINEN"));
        QCOMPARE(f.sisus().suurennus().prosentti(), 100);
        QCOMPARE(g->columnWidth(3), timeColumn());
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(g, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(f.sisus().suurennus().prosentti(), 70); // the smallest step
        kayttajaId = f.firstKid;
        f.w->haeLukkari(f.firstKid, 1);
        QCOMPARE(f.sisus().suurennus().prosentti(), 110);
        QTest::keyClick(g, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(f.sisus().suurennus().prosentti(), 100);
        QCOMPARE(g->font().pointSizeF(), perus);
        // The other keys of the three: Ctrl+= (plus without Shift) and the keypad's.
        QTest::keyClick(g, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(f.sisus().suurennus().prosentti(), 110);
        QTest::keyClick(g, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QTest::keyClick(g, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(f.sisus().suurennus().prosentti(), 90);
        QTest::keyClick(g, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(f.sisus().suurennus().prosentti(), 100);
        QTest::keyClick(g, Qt::Key_Plus, Qt::ControlModifier);

        // The next start opens at the size chosen.
        f.w->unload();
        f.w.reset();
        kanta.reset();
        f.w = std::make_unique<fViikkari>();
        f.w->load();
        QCOMPARE(kayttajaId, f.firstKid);
        QCOMPARE(f.sisus().suurennus().prosentti(), 110);
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT arvo FROM asetukset WHERE kid=%1").arg(toinen)),
                 QStringLiteral("70"));
        // The other tables keep their meaning.
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM Asetus")), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
