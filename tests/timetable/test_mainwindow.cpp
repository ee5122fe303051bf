// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as built, its background pictures and the loader of a
// week, with real widgets on a real database.
#include "mainwindow.h"
#include "toolkit/guard.h"
#include "toolkit/picture.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using testutil::rows;
using testutil::scalar;

class TestMainWindow : public QObject {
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
    void init() { f.open(); }
    void cleanup()
    {
        toolkit::setEndProgramHook(nullptr);
        f.close();
    }

    void windowAsBuilt()
    {
        QCOMPARE(f.w->clientWidthTwips(), 9585.0);
        QCOMPARE(f.w->clientHeightTwips(), 6735.0);
        QVERIFY(!f.w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!f.w->windowIcon().isNull());
        QCOMPARE(f.w->DBGrid1->geometry(), toolkit::pxRect(540, 960, 8595, 4815));
        QCOMPARE(f.w->Toolbar1->geometry(), toolkit::pxRect(540, 5940, 2175, 420));
        QCOMPARE(f.w->Toolbar2->geometry(), toolkit::pxRect(5460, 5940, 3675, 420));
        QCOMPARE(f.w->Image1->geometry(), QRect(0, 0, f.w->width(), f.w->height()));

        const QStringList keys{"Kayttaja", "", "A", "B", "", "Leikkaa", "Kopioi", "Liita", "", "Tulosta", "Ohje", "Sulje"};
        const QStringList tips{"Vaihdetaan käyttäjää", "", "A-viikko näkyviin", "B-viikko näkyviin", "",
                               "Leikkaa tekstiä", "Kopioi tekstiä", "Liitä tekstiä", "",
                               "Tulostetaan näytössä oleva", "Ohjeet", "Poistutaan lukujärjestyksestä"};
        QCOMPARE(f.w->Toolbar2->count(), 12);
        for (int i = 1; i <= 12; ++i) {
            toolkit::ToolbarButton* b = f.w->Toolbar2->button(i);
            QCOMPARE(b->isSeparator(), keys[i - 1].isEmpty());
            if (b->isSeparator())
                continue;
            QCOMPARE(b->key(), keys[i - 1]);
            QCOMPARE(b->toolTip(), tips[i - 1]);
            QCOMPARE(b->accessibleName(), tips[i - 1]);
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(f.w->Toolbar1->count(), 6);
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.w->Toolbar1->button(i)->key(), QStringLiteral("n%1").arg(i));
            QCOMPARE(f.w->Toolbar1->button(i)->toolTip(), QStringLiteral("Täältä vaihdetaan taustakuvaa"));
            QVERIFY(!f.w->Toolbar1->button(i)->icon().isNull());
        }
        QCOMPARE(f.w->ImageList2.count(), 29);
        QCOMPARE(f.w->ImageList2.key(10), QStringLiteral("Kayttaja"));
        QCOMPARE(f.w->ImageList2.key(11), QString());
        QCOMPARE(f.w->ImageList2.key(29), QStringLiteral("Hylkaa"));
        for (int i = 1; i <= 29; ++i)
            QVERIFY(!f.w->ImageList2.picture(i).isNull());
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
        QCOMPARE(f.w->Image1->picture(), kuva(tiedosto.isEmpty() ? QStringLiteral("pohja2.gif") : tiedosto));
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
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja2.gif")));
        f.w->asetaTausta(5);
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja2.gif")));
        QCOMPARE(toolkit::screenCursor(), 0);
        for (int n : {1, 2, 4, 6}) {
            f.w->asetaTausta(static_cast<std::int16_t>(n));
            QCOMPARE(f.w->Image1->picture(), kuva(n == 1 ? QStringLiteral("pohja1.bmp") : QStringLiteral("pohja%1.gif").arg(n)));
        }
        // Without the folder nothing loads either.
        const QImage kuusi = kuva(QStringLiteral("pohja6.gif"));
        QCOMPARE(f.w->Image1->picture(), kuusi);
        QVERIFY(QDir(f.folder->path(QStringLiteral("kuvat"))).removeRecursively());
        f.w->asetaTausta(1);
        QCOMPARE(f.w->Image1->picture(), kuusi);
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
        const QImage shot = f.w->Image1->grab().toImage();
        QCOMPARE(shot.size(), QSize(639, 449));
        QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(0, 448), QColor(Qt::green));
        QCOMPARE(shot.pixelColor(638, 0), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(638, 448), QColor(Qt::blue));
    }

    void backgroundButtonsStoreTheChoice()
    {
        kayttajaId = f.firstKid;
        for (int kerta = 0; kerta < 2; ++kerta) {
            QTest::mouseClick(f.w->Toolbar1->button(5), Qt::LeftButton);
            QCOMPARE(painetut(f.w->Toolbar1), QList<int>{5});
            QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja5.gif")));
            QCOMPARE(scalar(f.db(), QStringLiteral("SELECT taustaid FROM käyttäjä WHERE kid=%1").arg(f.firstKid)),
                     QStringLiteral("5"));
        }
        // Another user and back: the stored picture comes back.
        const int toinen = f.showUser(QStringLiteral("TOINEN"), QStringLiteral("2"));
        QCOMPARE(painetut(f.w->Toolbar1), QList<int>{2});
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja2.gif")));
        Q_UNUSED(toinen);
        kayttajaId = f.firstKid;
        f.w->haeLukkari(f.firstKid, 1);
        QCOMPARE(painetut(f.w->Toolbar1), QList<int>{5});
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja5.gif")));

        // A current user without a record: the picture changes, nothing is stored.
        const auto ennen = rows(f.db(), QStringLiteral("SELECT * FROM käyttäjä"));
        kayttajaId = 999;
        QTest::mouseClick(f.w->Toolbar1->button(3), Qt::LeftButton);
        QCOMPARE(painetut(f.w->Toolbar1), QList<int>{3});
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja3.gif")));
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT * FROM käyttäjä")), ennen);
    }

    void anUncaughtFailureIsShownAndEndsTheProgram()
    {
        int loppu = -1;
        toolkit::setEndProgramHook([&](int status) { loppu = status; });
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        kanta->close();
        QTest::mouseClick(f.w->Toolbar1->button(2), Qt::LeftButton);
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
        QCOMPARE(f.w->kannanSulkemiset(), 1);
        f.w->unload();
        QCOMPARE(f.w->kannanSulkemiset(), 1);
    }

    // ---- the loader -------------------------------------------------------

    void anUnknownUserChangesNothing()
    {
        f.w->asetaTausta(4);
        const QString caption = f.w->caption();
        const int rivit = f.w->DBGrid1->model()->rowCount();
        const QString lahde = f.w->Data1->recordSource();
        const int ennen = tunteja();
        f.w->haeLukkari(4242, 2);
        QCOMPARE(f.w->caption(), caption);
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja4.gif")));
        QCOMPARE(f.w->Data1->recordSource(), lahde);
        QCOMPARE(f.w->DBGrid1->model()->rowCount(), rivit);
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("A"))->value(), 1);
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("B"))->value(), 0);
        QCOMPARE(painetut(f.w->Toolbar1), QList<int>{1});
        QCOMPARE(tunteja(), ennen);
    }

    void aWeekIsMadeOnFirstDisplay()
    {
        // The start-up showed the first user's A week.
        QCOMPARE(f.w->caption(), QStringLiteral("Lukujärjestys: TESTI"));
        QCOMPARE(tunteja(), 14);
        QCOMPARE(f.w->DBGrid1->model()->rowCount(), 14);
        for (int r = 0; r < 14; ++r)
            QCOMPARE(f.w->DBGrid1->model()->index(r, 3).data().toString(), QStringLiteral("%1.00").arg(7 + r));
        const auto aViikko = rows(f.db(), QStringLiteral("SELECT * FROM tunnit ORDER BY rowid"));
        f.w->haeLukkari(f.firstKid, 1);
        QCOMPARE(tunteja(), 14);
        f.w->haeLukkari(f.firstKid, 2);
        QCOMPARE(tunteja(), 28);
        QCOMPARE(rows(f.db(), QStringLiteral("SELECT * FROM tunnit WHERE viikko=1 ORDER BY rowid")), aViikko);
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("A"))->value(), 0);
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("B"))->value(), 1);
        // Week 3 has rows of its own and leaves the buttons as they were.
        f.w->haeLukkari(f.firstKid, 3);
        QCOMPARE(tunteja(), 42);
        QCOMPARE(f.w->DBGrid1->model()->rowCount(), 14);
        QCOMPARE(f.w->Data1->recordSource(), store::timetableQuery(f.firstKid, 3));
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("A"))->value(), 0);
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("B"))->value(), 1);
    }

    void backgroundAndCaptionFollowTheUser()
    {
        const int nolla = f.showUser(QStringLiteral("NOLLA"), QStringLiteral("0"));
        QCOMPARE(painetut(f.w->Toolbar1), QList<int>{});
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja1.bmp")));
        f.showUser(QStringLiteral("NELJA"), QStringLiteral("4"));
        QCOMPARE(painetut(f.w->Toolbar1), QList<int>{4});
        QCOMPARE(f.w->Image1->picture(), kuva(QStringLiteral("pohja4.gif")));
        f.showUser(QString(), QStringLiteral("2"));
        QCOMPARE(f.w->caption(), QStringLiteral("Lukujärjestys: "));
        Q_UNUSED(nolla);
    }

    void badBackgroundIdsStopTheLoad_data()
    {
        QTest::addColumn<QString>("taustaid");
        QTest::addColumn<QString>("kuvaJalkeen");
        QTest::newRow("Null fails before the picture changes") << "NULL" << "pohja2.gif";
        QTest::newRow("9 releases the buttons, then fails") << "9" << "pohja2.gif";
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
        QCOMPARE(f.w->Image1->picture(), kuva(kuvaJalkeen));
        QCOMPARE(scalar(f.db(), QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1").arg(kid)), QStringLiteral("0"));
    }

    void theGridLayout()
    {
        testutil::sql(f.db(), QStringLiteral("UPDATE tunnit SET klo='08:30:00' WHERE tunti=2"));
        f.w->haeLukkari(f.firstKid, 1);
        toolkit::DBGrid* g = f.w->DBGrid1;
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
        QCOMPARE(g->column(3).width(), 569.0);
        QCOMPARE(g->columnWidth(3), toolkit::px(569));
        QCOMPARE(g->column(3).numberFormat(), QStringLiteral("h.mm"));
        QCOMPARE(g->model()->index(1, 3).data(Qt::DisplayRole).toString(), QStringLiteral("8.30"));
        QCOMPARE(g->model()->index(1, 3).data(Qt::EditRole).toString(), QStringLiteral("8:30"));
        QCOMPARE(g->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Maanantai"));
        QCOMPARE(g->rowHeight(0), 30);
        QVERIFY(!g->recordSelectors());
        // The five day columns fit beside the time column.
        int leveys = 0;
        for (int c = 3; c < 9; ++c)
            leveys += g->columnWidth(c);
        QTRY_VERIFY2(!g->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("columns %1, viewport %2, vertical bar %3").arg(leveys).arg(g->viewport()->width())
                                .arg(g->verticalScrollBar()->isVisible() ? g->verticalScrollBar()->width() : 0)));
        QVERIFY2(leveys <= g->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(leveys).arg(g->viewport()->width())));
        QVERIFY(leveys >= g->viewport()->width() - 12);
    }

    void fewerColumnsThanTheLayoutExpects()
    {
        // A tunnit with only its three key fields, rows already there.
        testutil::sql(f.db(), QStringLiteral(
                                  "CREATE TABLE t2(kid INTEGER, viikko SMALLINT, tunti SMALLINT);"
                                  "INSERT INTO t2 SELECT kid, 2, tunti FROM tunnit;"
                                  "DROP TABLE tunnit; ALTER TABLE t2 RENAME TO tunnit;"
                                  "CREATE INDEX kidviikko ON tunnit(kid, viikko);"));
        kanta.reset();
        kanta.emplace(store::defaultWorkspace().openDatabase(f.db()));
        f.w->Data1->setDatabaseName(f.db());
        f.w->DBGrid1->setRowHeight(300);
        f.w->haeLukkari(f.firstKid, 2);
        QCOMPARE(f.w->DBGrid1->columnCount(), 3);
        QCOMPARE(f.w->DBGrid1->rowHeight(0), 30);
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("B"))->value(), 1);
        QCOMPARE(f.w->Toolbar2->button(QStringLiteral("A"))->value(), 0);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
