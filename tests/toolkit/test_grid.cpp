// SPDX-License-Identifier: GPL-3.0-or-later
// The bound grid and the data control against a real database file, driven
// with real key and mouse events under the offscreen platform.
#include "failfast.h"
#include "store/engine.h"
#include "store/viikko.h"
#include "testutil.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/keys.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"
#include "toolkit/toolkiterror.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using toolkit::DataControl;
using toolkit::DBGrid;

namespace
{

// Indexes into the columns of the timetable query, whose order is kid, viikko, tunti, klo and then
// the five days. The key columns 0 to 2 come first, so klo is 3, Maanantai 4 and Perjantai 8. A
// change in the query's column order breaks these constants.
constexpr int timeCol = 3;
constexpr int monday = 4;    // Maanantai
constexpr int wednesday = 6; // Keskiviikko

// One data error as the grid stood when it raised it. The position and text are copied before a
// test's rule runs, because the rule may change both.
struct SeenError {
    int number;
    int col;
    int row;
    QString text;
};

} // namespace

// Each test gets a new database file and a new window holding a data control, a grid and a plain
// line edit as the other place to focus. Tests act through key and mouse events or direct calls,
// then compare three things: what the grid shows, what a separate query reads from the file, and
// what the handlers recorded. Slots run between init and cleanup, so nothing in the grid or the
// file carries over from one test to the next.
class TestGrid : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set anew in init. The value helper stored() and the data control use the same path, so both
    // look at one file.
    QString m_path;
    // The key of the user added in init. Queries filter on it together with week 1.
    int m_kid = 0;
    // Owns the data control, the grid and the line edit as Qt children. The raw pointers below are
    // valid only while this window lives.
    std::unique_ptr<QWidget> m_window;
    DataControl* m_data = nullptr;
    DBGrid* m_grid = nullptr;
    QLineEdit* m_other = nullptr;
    // Runs through the whole suite. It can fire inside the nested event loop of a modal box, where
    // the test itself is blocked.
    QTimer m_modalCloser;
    int m_modalsClosed = 0;

    // What the handlers saw, and what they do.
    std::vector<std::int16_t> m_keys;
    // Cleared by init. A test that provokes errors in several steps has to clear it between them
    // or count the sum.
    std::vector<SeenError> m_errors;
    // Cells as handed to onRowColChange: the one that was left, not the one entered. Going right
    // from (0, 4) records (0, 4), and a first placement records (-1, -1).
    std::vector<std::pair<int, int>> m_moves;
    // Optional per-test rule, run after the key is recorded. Writing 0 drops the key, and writing
    // another code replaces the character.
    std::function<void(std::int16_t&)> m_keyRule;
    // Optional per-test rule, run after the error is recorded. Setting the response to 0
    // suppresses the message box and has the store tried again. Leaving it alone lets the message
    // appear.
    std::function<void(std::int16_t&)> m_errorRule;

    // Reads a field from the file rather than from the grid's model, so a value that is merely
    // displayed does not pass for a stored one. Rows count from 0 but tunti from 1, so row 2 reads
    // tunti 3. A Null field comes back as the text NULL.
    QString stored(int row, const QString& field) const
    {
        return testutil::scalar(m_path, QStringLiteral("SELECT %1 FROM tunnit WHERE kid=%2 AND viikko=1 AND tunti=%3")
                                            .arg(field)
                                            .arg(m_kid)
                                            .arg(row + 1));
    }

    // The formatted text, which for the time column depends on its number format: 07:00:00 in the
    // file shows as 7.00 under h.mm.
    QString shownText(int row, int c) const { return m_grid->model()->index(row, c).data(Qt::DisplayRole).toString(); }

    // Finds the open editor through the focus, so it returns null both when no edit is open and
    // when the focus has gone elsewhere. Tests check it with QVERIFY before they use it, since a
    // null result would crash the next call.
    QLineEdit* editor() const
    {
        return m_grid->isEditing() ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
    }

    // In viewport coordinates, as visualRect gives them. Mouse events for a cell therefore have to
    // go to the viewport, not to the grid widget, whose headers would shift the point.
    QPoint cellCentre(int row, int c) const { return m_grid->visualRect(m_grid->model()->index(row, c)).center(); }

    void clickCell(int row, int c)
    {
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(row, c));
    }

    // Keys go where a person's keys go: to the widget that has the focus.
    static void type(const QString& keys)
    {
        // The null widget makes QTest look up the focus anew for each key: the first key reaches
        // the grid and opens an editor, and the following ones reach that editor. The cast picks
        // the QWidget overload over the QWindow one. toLatin1 limits the text to Latin-1
        // characters.
        for (const QChar ch : keys)
            QTest::keyClick(static_cast<QWidget*>(nullptr), ch.toLatin1());
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Also resolved by focus, so the same call means a grid key with no edit open and an
        // editor key during one.
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, mods);
    }

    // Sets the pointer directly, without key events, and then forgets the moves this caused. A
    // test that counts moves therefore starts from zero after the call.
    void goTo(int row, int c)
    {
        m_grid->setCurrentIndex(m_grid->model()->index(row, c));
        m_grid->setFocus();
        m_moves.clear();
    }

    // Counts boxes since the seam was last cleared, including those answered from the queue
    // without appearing on the screen.
    static int messages() { return static_cast<int>(toolkit::MessageBoxSeam::shown().size()); }

    // Builds text of an exact length, for trying the limit of a text field.
    static QString longText(int n) { return QString(n, QLatin1Char('a')); }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a valid temporary directory no database can be made, so the suite stops here
        // instead of failing in each test.
        QVERIFY(m_dir.isValid());
        // A box that the seam did not answer would wait for a person: close it.
        connect(&m_modalCloser, &QTimer::timeout, this, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                // The count lets a test tell a real box from one the seam answered by itself.
                ++m_modalsClosed;
                QTest::keyClick(w, Qt::Key_Return);
            }
        });
        // The interval bounds how long a real box stays open: about 50 ms before Return is sent to
        // it.
        m_modalCloser.start(50);
    }

    // Builds the file first and the window second, since the data control needs a finished file to
    // open. The order within the window setup matters too: source and default width before the
    // refresh, column layout after it.
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("vuoro.mdb"));
        // Hidden files are listed as well, so that side files left next to the previous database
        // do not meet the new one of the same name.
        for (const auto& f : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(f));
        testutil::makeDatabase(m_path);
        {
            // The inner scope ends the setup's own use of the database before the data control
            // opens the same path.
            store::Database db = store::defaultWorkspace().openDatabase(m_path);
            store::Recordset users = db.openRecordset(QStringLiteral("käyttäjä"));
            users.addNew();
            users.setField(QStringLiteral("nimi"), QStringLiteral("TESTI"));
            users.setField(QStringLiteral("taustaid"), 0);
            // The key is already there after addNew, and it is read before update, while the new
            // record is still the current one.
            m_kid = users.field(QStringLiteral("kid")).toInt();
            users.update();
            users.close();
            store::Recordset hours = db.openRecordset(QStringLiteral("tunnit"));
            // Fills week 1 for this user with 14 rows. The time starts at 7:00 in row 0 and has
            // reached 10:00 in row 3; the day cells start as Null. Several tests rely on these
            // values.
            store::luoTunnit(hours, m_kid, 1);
            hours.close();
            db.close();
        }
        toolkit::MessageBoxSeam::clear();
        // Queued answers keep an expected message from opening a real box. The test that wants a
        // real one clears this queue first.
        for (int i = 0; i < 5; ++i)
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        m_modalsClosed = 0;
        m_keys.clear();
        m_errors.clear();
        m_moves.clear();
        // Rules may capture locals of the test that set them, so they must not survive into the
        // next test.
        m_keyRule = nullptr;
        m_errorRule = nullptr;

        m_window = std::make_unique<QWidget>();
        m_window->resize(640, 480);
        m_data = new DataControl(m_window.get());
        m_data->setGeometry(10, 5, 165, 20);
        m_grid = new DBGrid(m_window.get());
        m_grid->setGeometry(10, 30, 600, 380);
        m_other = new QLineEdit(m_window.get());
        m_other->setGeometry(10, 420, 200, 24);
        // Records the key before the rule runs, so m_keys holds what was typed and not what the
        // rule made of it. A '.' turned into ':' is still listed as '.'.
        m_grid->onKeyPress = [this](std::int16_t& k) {
            m_keys.push_back(k);
            if (m_keyRule)
                m_keyRule(k);
        };
        // Copies col, row and text first. A rule that calls setText or setCol would otherwise
        // change what the test later compares.
        m_grid->onError = [this](std::int16_t e, std::int16_t& response) {
            m_errors.push_back({e, m_grid->col(), m_grid->row(), m_grid->text()});
            if (m_errorRule)
                m_errorRule(response);
        };
        m_grid->onRowColChange = [this](int r, int c) { m_moves.emplace_back(r, c); };

        m_grid->setDataSource(m_data);
        // Has to come before the refresh, which creates the columns and gives them this width.
        // 1500 twips are 100 pixels, at 15 twips to the pixel.
        m_grid->setDefaultColumnWidth(1500);
        m_data->setDatabaseName(m_path);
        m_data->setRecordSource(store::timetableQuery(m_kid, 1));
        // The path and the query only take effect here. The columns do not exist before this call,
        // so the layout below has to follow it.
        m_data->refresh();
        // The layout the timetable window gives its grid.
        for (int c = 0; c < 3; ++c)
            m_grid->column(c).setVisible(false);
        for (int c = timeCol; c < m_grid->columnCount(); ++c) {
            m_grid->column(c).setAllowSizing(false);
            m_grid->column(c).setWrapText(true);
        }
        // 569 twips divided by 15 is 37.9, which the grid rounds to 38 pixels.
        m_grid->column(timeCol).setWidth(569);
        m_grid->column(timeCol).setNumberFormat(QStringLiteral("h.mm"));
        // 450 twips are 30 pixels. This belongs to the grid, so unlike the column settings it
        // survives a later refresh.
        m_grid->setRowHeight(450);

        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Key events sent by focus need an active window. Without the activation and the wait, the
        // focus widget could be null and the keys would miss the grid.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The starting point the tests assume: row 0, Maanantai, no edit open and no moves
        // recorded. The layout above may itself have moved the pointer.
        goTo(0, monday);
        QTRY_VERIFY(m_grid->hasFocus());
    }

    void cleanup()
    {
        // Deletes the children along with the window. The raw pointers are dropped right after it
        // because they now point at deleted widgets.
        m_window.reset();
        m_grid = nullptr;
        m_data = nullptr;
    }

    // ---- data control ------------------------------------------------------

    void dataControlBindsTheFile()
    {
        // The caption is the control's default, as init sets none.
        QCOMPARE(m_data->caption(), QStringLiteral("Data1"));
        QVERIFY(m_data->isVisible());
        QCOMPARE(m_data->databaseName(), m_path);
        QCOMPARE(m_data->rows()->rowCount(), 14);
        const QString missing = m_dir.filePath(QStringLiteral("ei.mdb"));
        // The name is checked when it is set, not at the next refresh. The file must not be
        // created as a side effect of trying to open it.
        QCOMPARE(suiteError([&] { m_data->setDatabaseName(missing); }), int(store::errDatabaseNotFound));
        QVERIFY(!QFileInfo::exists(missing));
        // The previous file and rows stay.
        QCOMPARE(m_data->databaseName(), m_path);
        QCOMPARE(m_grid->model()->rowCount(), 14);
    }

    void refreshFailureKeepsRowsAndLayout()
    {
        // Setting a bad query raises nothing by itself; the error comes from refresh, which runs
        // it. The old rows, widths, number format and pointer have to stay, so the grid may not be
        // torn down before the new query has succeeded.
        m_data->setRecordSource(QStringLiteral("SELECT * FROM eiole"));
        QVERIFY(suiteError([&] { m_data->refresh(); }) != 0);
        QCOMPARE(m_grid->model()->rowCount(), 14);
        QCOMPARE(m_grid->columnCount(), 9);
        QVERIFY(m_grid->isColumnHidden(0));
        QCOMPARE(m_grid->columnWidth(timeCol), 38);
        QCOMPARE(shownText(0, timeCol), QStringLiteral("7.00"));
        QCOMPARE(m_grid->col(), monday);
        // A failed refresh does not place the pointer anew, so no move is reported, whereas a
        // successful one reports one.
        QVERIFY(m_moves.empty());
    }

    // ---- layout and display ------------------------------------------------

    void headersAndDisplay()
    {
        const QStringList names = {"kid",     "viikko",      "tunti",   "klo",      "Maanantai",
                                   "Tiistai", "Keskiviikko", "Torstai", "Perjantai"};
        QCOMPARE(m_grid->columnCount(), names.size());
        for (int c = 0; c < names.size(); ++c) {
            QCOMPARE(m_grid->model()->headerData(c, Qt::Horizontal).toString(), names[c]);
            QCOMPARE(m_grid->column(c).caption(), names[c]);
        }
        // Changes the file behind the grid's back, so the grid shows it only after the refresh.
        testutil::sql(m_path, QStringLiteral("UPDATE tunnit SET klo='08:30:00', Maanantai=NULL WHERE tunti=1"));
        m_data->refresh();
        // Set again because the refresh made new columns, and those start without a number format.
        m_grid->column(timeCol).setNumberFormat(QStringLiteral("h.mm"));
        const QModelIndex klo = m_grid->model()->index(0, timeCol);
        QCOMPARE(klo.data(Qt::DisplayRole).toString(), QStringLiteral("8.30"));
        // The edit text is fixed at hours and minutes with a colon. It stays 8:30 while the
        // display goes through 8.30, 08:30 and 8:30.
        QCOMPARE(klo.data(Qt::EditRole).toString(), QStringLiteral("8:30"));
        QCOMPARE(shownText(0, monday), QString());
        m_grid->column(timeCol).setNumberFormat(QStringLiteral("hh:mm"));
        QCOMPARE(klo.data(Qt::DisplayRole).toString(), QStringLiteral("08:30"));
        m_grid->column(timeCol).setNumberFormat(QString());
        QCOMPARE(klo.data(Qt::DisplayRole).toString(), QStringLiteral("8:30"));
        // The editor gets the edit text, whatever the display.
        m_grid->column(timeCol).setNumberFormat(QStringLiteral("h.mm"));
        goTo(0, timeCol);
        press(Qt::Key_F2);
        QVERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("8:30"));
        press(Qt::Key_Escape);
        // A double click edits the cell clicked, with its text. (On a widget
        // QTest sends the double click alone; a mouse sends a click first.)
        const QPoint at = cellCentre(0, timeCol);
        // The plain click makes the cell current as a real mouse would, and the double click then
        // opens the edit. The release ends the button press that the double click began.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(editor());
        QCOMPARE(m_grid->col(), timeCol);
        QCOMPARE(editor()->text(), QStringLiteral("8:30"));
        // F2 has no character and mouse clicks are no keys, so the Escape that closed the first
        // edit is the single entry.
        QVERIFY(m_keys.size() == 1 && m_keys[0] == 27);
    }

    void columnAndRowSettings()
    {
        QHeaderView* h = m_grid->horizontalHeader();
        QHeaderView* v = m_grid->verticalHeader();
        for (int c = 0; c < 3; ++c)
            QVERIFY(m_grid->isColumnHidden(c));
        QVERIFY(!m_grid->column(0).visible());
        // The width is kept in twips as it was set. Reading it back from the 38 pixels on screen
        // would give 570.
        QCOMPARE(m_grid->column(timeCol).width(), 569.0);
        QCOMPARE(m_grid->columnWidth(timeCol), 38);
        QCOMPARE(m_grid->columnWidth(monday), 100); // the default width, 1500 twips
        QCOMPARE(m_grid->column(monday).width(), 1500.0);
        // Follows from setAllowSizing(false) in init; turning it on again makes the section
        // draggable.
        QCOMPARE(h->sectionResizeMode(timeCol), QHeaderView::Fixed);
        m_grid->column(monday).setAllowSizing(true);
        QCOMPARE(h->sectionResizeMode(monday), QHeaderView::Interactive);
        QVERIFY(m_grid->column(monday).wrapText());

        QCOMPARE(m_grid->rowHeight(), 450.0);
        for (int r = 0; r < 14; ++r)
            QCOMPARE(m_grid->rowHeight(r), 30);
        QVERIFY(m_grid->recordSelectors());
        QVERIFY(v->isVisible());
        // The record selector of the current row, and of no other, is marked.
        goTo(3, monday);
        // Compares both ways: the decoration must be there for row 3 and absent for the other 13.
        for (int r = 0; r < 14; ++r)
            QCOMPARE(m_grid->model()->headerData(r, Qt::Vertical, Qt::DecorationRole).isValid(), r == 3);
        m_grid->setRecordSelectors(false);
        QVERIFY(!v->isVisible());
        QVERIFY(m_grid->allowRowSizing());
        QCOMPARE(v->sectionResizeMode(0), QHeaderView::Interactive);
        m_grid->setAllowRowSizing(false);
        QCOMPARE(v->sectionResizeMode(0), QHeaderView::Fixed);

        QVERIFY(!m_grid->tabKeyNavigation());
        // The nine columns are numbered 0 to 8, so 9 is the first index past the end. Both the
        // setter and the column lookup refuse it, and the lookup refuses negative indexes too.
        QCOMPARE(suiteError([&] { m_grid->setCol(9); }), toolkit::errInvalidColumn);
        QCOMPARE(suiteError([&] { m_grid->column(-1); }), toolkit::errInvalidColumn);
        QCOMPARE(suiteError([&] { m_grid->column(9); }), toolkit::errInvalidColumn);

        // A hidden column keeps its width for when it shows again.
        m_grid->column(timeCol).setVisible(false);
        m_grid->column(timeCol).setVisible(true);
        QCOMPARE(m_grid->columnWidth(timeCol), 38);

        // A refresh makes the columns anew, with the default width.
        m_grid->setDefaultColumnWidth(2000);
        m_data->refresh();
        QCOMPARE(m_grid->columnWidth(timeCol), 133);
        // Visibility, sizing mode and number format go back to their defaults along with the
        // width. Code that lays out the grid has to do it again after a refresh.
        QVERIFY(!m_grid->isColumnHidden(0));
        QCOMPARE(h->sectionResizeMode(timeCol), QHeaderView::Interactive);
        QCOMPARE(m_grid->column(timeCol).numberFormat(), QString());
        QCOMPARE(m_grid->rowHeight(3), 30); // the row height is the grid's, not the columns'
    }

    void wrappedTextWrapsInTheCell()
    {
        testutil::sql(m_path,
                      QStringLiteral("UPDATE tunnit SET Maanantai='Matematiikka Historia Biologia' WHERE tunti=1"));
        m_data->refresh();
        // Makes the row about 66 pixels tall, enough for several lines, so that wrapping and
        // vertical placement can be told apart.
        m_grid->setRowHeight(1000);
        // Moves the pointer off row 0, so that the selection colour is not counted as ink in the
        // measured cell.
        goTo(2, monday);
        // The rows of the text's ink in the cell: its first and its height.
        int korkeus = 0;
        // Switches wrapping, paints the cell into an image and finds the first and last row with a
        // dark pixel. With no ink, top stays at the image height and bottom at -1, which makes the
        // height negative, so an empty cell fails the first check. It also leaves the image height
        // in korkeus.
        auto ink = [&](bool wrap) {
            m_grid->column(monday).setWrapText(wrap);
            // Shrunk by a pixel on each side, to keep the grid lines at the cell's border out of
            // the measurement.
            const QRect cell = m_grid->visualRect(m_grid->model()->index(0, monday)).adjusted(1, 1, -1, -1);
            const QImage img = m_grid->viewport()->grab(cell).toImage();
            korkeus = img.height();
            int top = img.height();
            int bottom = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            return std::pair{top, bottom - top + 1};
        };
        const auto [oneTop, oneLine] = ink(false);
        const auto [wrappedTop, wrapped] = ink(true);
        QVERIFY2(oneLine > 0, "the cell shows its text");
        // Half as tall again is enough to prove a second line: with one line of 12 pixels, the
        // wrapped text must be taller than 18.
        QVERIFY2(wrapped > oneLine * 3 / 2, qPrintable(QStringLiteral("%1 vs %2").arg(wrapped).arg(oneLine)));
        // One line in the middle of the row; wrapped lines from its top.
        QVERIFY2(oneTop > (korkeus - oneLine) / 2 - 3, qPrintable(QString::number(oneTop)));
        QVERIFY2(wrappedTop < (korkeus - wrapped) / 2 - 3, qPrintable(QString::number(wrappedTop)));
    }

    void aFrameCoversNoText()
    {
        // The same text in two cells of a row, one of them framed on every
        // edge in red: all of its ink shows inside the frame, as in the other.
        testutil::sql(m_path, QStringLiteral("UPDATE tunnit SET Maanantai='ÅÄÖ Ääni', "
                                             "Tiistai='ÅÄÖ Ääni' WHERE tunti=1"));
        m_data->refresh();
        // A tall row has a thick frame: thicker than the cell's margins.
        m_grid->setRowHeight(900);
        const int tuesday = monday + 1;
        // The grid asks this for the look of a cell. A default CellLook leaves the cell as it is,
        // so only row 0 of Tiistai gets a frame.
        m_grid->cellLook = [&](int row, int column) {
            toolkit::CellLook look;
            if (row == 0 && column == tuesday) {
                look.frame = Qt::red;
                look.frameEdges = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;
            }
            return look;
        };
        // Makes the grid take up the new looks; assigning the function is a plain field write.
        m_grid->refreshLooks();
        goTo(2, monday);
        // Counts dark pixels, and red ones when given a counter. The two classes cannot overlap,
        // since dark needs a red value below 110 and the frame's red is above 200. The frame
        // therefore adds nothing to the text count.
        auto ink = [this](int column, int* red) {
            const QRect cell = m_grid->visualRect(m_grid->model()->index(0, column));
            const QImage img = m_grid->viewport()->grab(cell).toImage();
            int dark = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    dark += c.red() < 110 && c.green() < 110 && c.blue() < 110;
                    if (red)
                        *red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                }
            return dark;
        };
        int red = 0;
        const int plain = ink(monday, nullptr);
        const int framed = ink(tuesday, &red);
        // The frame stays thin in a tall row: a narrow cell keeps its room.
        const QRect cell = m_grid->visualRect(m_grid->model()->index(0, tuesday));
        const QImage img = m_grid->viewport()->grab(cell).toImage();
        int thickness = 0;
        // Walks inward from the left edge at half height for as long as the pixels are pure red.
        // The width test stops the walk if the whole line is red.
        while (thickness < img.width() && img.pixelColor(thickness, img.height() / 2) == QColor(Qt::red))
            ++thickness;
        // Taken away before the checks, because a failing QVERIFY2 returns from the test at once.
        m_grid->cellLook = nullptr;
        QVERIFY2(thickness >= 2 && thickness <= 3, qPrintable(QString::number(thickness)));
        QVERIFY2(red > 0, "the frame is drawn");
        QVERIFY2(plain > 0, "the text is drawn");
        // Equality is exact: both cells hold the same text at the same size, so one pixel covered
        // by the frame shows up as a difference.
        QVERIFY2(framed == plain, qPrintable(QStringLiteral("%1 dark pixels framed, %2 plain").arg(framed).arg(plain)));
    }

    void fewerColumnsThanExpected()
    {
        // A query with two columns, fewer than the layout code expects. Column 3 no longer exists,
        // so using it has to raise an error rather than reach past the end.
        m_data->setRecordSource(
            QStringLiteral("SELECT kid, Maanantai FROM tunnit WHERE kid=%1 AND viikko=1 ORDER BY tunti").arg(m_kid));
        m_data->refresh();
        QCOMPARE(m_grid->columnCount(), 2);
        QCOMPARE(suiteError([&] { m_grid->column(timeCol); }), toolkit::errInvalidColumn);
        QCOMPARE(suiteError([&] { m_grid->setCol(timeCol); }), toolkit::errInvalidColumn);
        QCOMPARE(m_grid->row(), 0); // kept where the new rows have it
        // The pointer was in column 4, which the new rows lack, so it falls back to the first
        // column while the row is kept.
        QCOMPARE(m_grid->col(), 0);
        // The narrower grid must still edit and store: column 1 is now Maanantai.
        m_grid->setCol(1);
        m_grid->setFocus();
        type(QStringLiteral("Ui"));
        press(Qt::Key_Down);
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("Ui"));
    }

    // ---- keys --------------------------------------------------------------

    void typingStartsAnEditWithTheCharacter()
    {
        type(QStringLiteral("Ab"));
        QVERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("Ab"));
        QCOMPARE(m_keys, (std::vector<std::int16_t>{'A', 'b'}));
        // Typing alone writes nothing to the file. The text is held in the editor until the cell
        // is left or the edit is stored.
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("NULL"));
        // Keys without a character are not passed to the handler.
        press(Qt::Key_Left);
        press(Qt::Key_Home);
        press(Qt::Key_F5);
        QCOMPARE(m_keys.size(), std::size_t(2));
        type(QStringLiteral("x"));
        QCOMPARE(editor()->text(), QStringLiteral("xAb"));
    }

    void keyPressDropsAndReplaces_data()
    {
        // The first character takes another path than later ones: it reaches the grid and opens
        // the edit, while the later ones reach the editor. Both paths have to obey the handler
        // alike.
        QTest::addColumn<bool>("editing");
        QTest::newRow("starting an edit") << false;
        QTest::newRow("in the editor") << true;
    }

    void keyPressDropsAndReplaces()
    {
        QFETCH(bool, editing);
        goTo(0, timeCol);
        // Turns a point into a colon and drops x. While editing, 8, x, '.', 3, x, 0 becomes 8:30;
        // without the leading 8 it becomes :30.
        m_keyRule = [](std::int16_t& k) {
            if (k == '.')
                k = ':';
            else if (k == 'x')
                k = 0;
        };
        if (editing) {
            type(QStringLiteral("8"));
            QCOMPARE(editor()->text(), QStringLiteral("8"));
        }
        type(QStringLiteral("x"));
        QCOMPARE(m_grid->isEditing(), editing); // a dropped key starts no edit
        type(QStringLiteral("."));
        QVERIFY(editor());
        QCOMPARE(editor()->text(), editing ? QStringLiteral("8:") : QStringLiteral(":"));
        type(QStringLiteral("3x0"));
        QCOMPARE(editor()->text(), editing ? QStringLiteral("8:30") : QStringLiteral(":30"));
        // Each key once, with the character as typed.
        const std::vector<std::int16_t> expected = editing ? std::vector<std::int16_t>{'8', 'x', '.', '3', 'x', '0'}
                                                           : std::vector<std::int16_t>{'x', '.', '3', 'x', '0'};
        QCOMPARE(m_keys, expected);
    }

    void controlCharactersReachKeyPress()
    {
        // A known text on the clipboard shows whether a copy or cut got through, and a paste would
        // bring it into the editor.
        QGuiApplication::clipboard()->setText(QStringLiteral("Liitetty"));
        // Dropped, as the time column does: nothing is cut, copied or pasted.
        m_keyRule = [](std::int16_t& k) {
            if (k < 32 && k != 27 && k != 8)
                k = 0;
        };
        type(QStringLiteral("Abc"));
        QVERIFY(editor());
        // With nothing selected, cut and copy would have no effect even if they were let through,
        // and the test would prove nothing.
        editor()->selectAll();
        toolkit::sendKeys(QStringLiteral("^x^c^v"));
        // Three letters and three control characters make six. The wait keeps the event loop
        // running until the sent keys have arrived. Ctrl with a letter gives its place in the
        // alphabet: X is 24, C is 3 and V is 22.
        QTRY_COMPARE(m_keys.size(), std::size_t(6));
        QCOMPARE((std::vector<std::int16_t>(m_keys.begin() + 3, m_keys.end())), (std::vector<std::int16_t>{24, 3, 22}));
        QCOMPARE(editor()->text(), QStringLiteral("Abc"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Liitetty"));
        // QTest gives Ctrl+V the letter as text; the handler still sees 22.
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_keys.back(), std::int16_t(22));
        QCOMPARE(editor()->text(), QStringLiteral("Abc"));

        // Let through, they act on the editor and on a selected cell.
        m_keyRule = nullptr;
        // The text is still selected from before, so the paste replaces Abc instead of adding to
        // it.
        toolkit::sendKeys(QStringLiteral("^v"));
        QTRY_COMPARE(editor()->text(), QStringLiteral("Liitetty"));
        press(Qt::Key_Return);
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("Liitetty"));
        QVERIFY(!m_grid->isEditing());
        // Emptied first, because the clipboard already holds the very text that the copy should
        // bring.
        QGuiApplication::clipboard()->clear();
        toolkit::sendKeys(QStringLiteral("^c"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Liitetty"));
        QVERIFY(!m_grid->isEditing());
        // Ctrl+X on a selected cell takes its text and empties it.
        QGuiApplication::clipboard()->clear();
        toolkit::sendKeys(QStringLiteral("^x"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Liitetty"));
        // The cut by itself does not finish the change; Return stores the emptied cell, which
        // becomes Null in the file.
        press(Qt::Key_Return);
        QVERIFY(!m_grid->isEditing());
        QCOMPARE(shownText(0, monday), QString());
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("NULL"));
    }

    void escapeCancelsAndBackspaceEdits()
    {
        type(QStringLiteral("abc"));
        press(Qt::Key_Backspace);
        QCOMPARE(editor()->text(), QStringLiteral("ab"));
        press(Qt::Key_Escape);
        QVERIFY(!m_grid->isEditing());
        QVERIFY(!m_grid->findChild<QLineEdit*>()); // the closed editor is gone from the grid
        QCOMPARE(shownText(0, monday), QString());
        // Backspace and Escape count as characters, 8 and 27, and reach the handler like letters
        // do.
        QCOMPARE(m_keys, (std::vector<std::int16_t>{'a', 'b', 'c', 8, 27}));
        // Leaving afterwards stores nothing.
        press(Qt::Key_Right);
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("NULL"));
        QVERIFY(m_errors.empty());
        // A dropped Escape leaves the edit alone.
        m_keyRule = [](std::int16_t& k) {
            if (k == 27)
                k = 0;
        };
        type(QStringLiteral("d"));
        press(Qt::Key_Escape);
        QVERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("d"));
    }

    // ---- storing -----------------------------------------------------------

    void leavingStores_data()
    {
        // The row and column are where the pointer should be afterwards, not where to go. Tab,
        // Enter and a click on another control store the text but leave the pointer on the cell.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("right") << "right" << 0 << monday + 1;
        QTest::newRow("down") << "down" << 1 << monday;
        QTest::newRow("tab") << "tab" << 0 << monday;
        QTest::newRow("enter") << "enter" << 0 << monday;
        QTest::newRow("click on a cell") << "click" << 2 << wednesday;
        QTest::newRow("click on another control") << "other" << 0 << monday;
    }

    void leavingStores()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(int, col);
        type(QStringLiteral("Kemia"));
        QVERIFY(editor());
        if (how == QLatin1String("right"))
            press(Qt::Key_Right);
        else if (how == QLatin1String("down"))
            press(Qt::Key_Down);
        else if (how == QLatin1String("tab"))
            press(Qt::Key_Tab);
        else if (how == QLatin1String("enter"))
            press(Qt::Key_Return);
        else if (how == QLatin1String("click"))
            clickCell(2, wednesday);
        else
            QTest::mouseClick(m_other, Qt::LeftButton);
        // The file is checked first and the display second, since a cell can show a text that was
        // not stored.
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("Kemia"));
        QCOMPARE(shownText(0, monday), QStringLiteral("Kemia"));
        QVERIFY(!m_grid->isEditing());
        QCOMPARE(m_grid->row(), row);
        QCOMPARE(m_grid->col(), col);
        // At most one move event is expected, and none when the pointer stays: for a step down,
        // (0, 4) is reported once.
        const bool moved = row != 0 || col != monday;
        QCOMPARE(m_moves.size(), std::size_t(moved ? 1 : 0));
        if (moved)
            QCOMPARE(m_moves.front(), std::make_pair(0, monday));
        // Tab leaves the grid for the next control instead of going to the next cell. The focus
        // change may take a turn of the event loop, hence the wait.
        if (how == QLatin1String("tab") || how == QLatin1String("other"))
            QTRY_VERIFY(m_other->hasFocus());
        QVERIFY(m_errors.empty());
        QCOMPARE(messages(), 0);
    }

    void emptyTextAndUnchangedCells()
    {
        testutil::sql(m_path, QStringLiteral("UPDATE tunnit SET Maanantai='Ruotsi' WHERE tunti=1"));
        m_data->refresh();
        // Emptying a day cell stores Null.
        type(QStringLiteral("x"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Down);
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("NULL"));
        // An empty time is no time: a data error.
        goTo(0, timeCol);
        // The digit and the Backspace leave an empty text that differs from the cell's 7:00. That
        // makes it a change, and the store is tried and refused.
        type(QStringLiteral("1"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Right);
        QCOMPARE(m_errors.size(), std::size_t(1));
        QCOMPARE(m_errors[0].number, int(store::errDataConversion));
        QCOMPARE(stored(0, QStringLiteral("klo")), QStringLiteral("07:00:00"));
        // An edit that changed nothing stores nothing, so it raises nothing.
        testutil::sql(m_path, QStringLiteral("UPDATE tunnit SET klo=NULL WHERE tunti=2"));
        m_data->refresh();
        // Cleared after the refresh, so that only errors from the edit below are counted.
        m_errors.clear();
        goTo(1, timeCol);
        press(Qt::Key_F2);
        QVERIFY(editor());
        press(Qt::Key_Down);
        QVERIFY(m_errors.empty());
        QCOMPARE(m_grid->row(), 2);
    }

    // ---- data error ----------------------------------------------------------

    void dataErrorWhileTheLeftCellIsCurrent_data()
    {
        // As above, the row and column are the final position. The direct calls to
        // storePendingEdit and refresh must raise the error in the same way as leaving the cell
        // does.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("right") << "right" << 0 << monday;
        QTest::newRow("down") << "down" << 1 << timeCol;
        QTest::newRow("click") << "click" << 3 << wednesday;
        QTest::newRow("tab") << "tab" << 0 << timeCol;
        QTest::newRow("enter") << "enter" << 0 << timeCol;
        QTest::newRow("another control") << "other" << 0 << timeCol;
        QTest::newRow("storePendingEdit") << "store" << 0 << timeCol;
        QTest::newRow("refresh") << "refresh" << 0 << timeCol;
    }

    void dataErrorWhileTheLeftCellIsCurrent()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(int, col);
        goTo(0, timeCol);
        // Repairs the text the way an application can: 830 is no time, 8:30 is, and response 0
        // asks for another try. The second try stores, so the handler is called once.
        m_errorRule = [this](std::int16_t& response) {
            m_grid->setText(QStringLiteral("8:30"));
            response = 0;
        };
        type(QStringLiteral("830"));
        if (how == QLatin1String("right"))
            press(Qt::Key_Right);
        else if (how == QLatin1String("down"))
            press(Qt::Key_Down);
        else if (how == QLatin1String("click"))
            clickCell(3, wednesday);
        else if (how == QLatin1String("tab"))
            press(Qt::Key_Tab);
        else if (how == QLatin1String("enter"))
            press(Qt::Key_Return);
        else if (how == QLatin1String("other"))
            QTest::mouseClick(m_other, Qt::LeftButton);
        else if (how == QLatin1String("store"))
            m_grid->storePendingEdit();
        else
            m_data->refresh();
        QCOMPARE(m_errors.size(), std::size_t(1));
        QCOMPARE(m_errors[0].number, int(store::errDataConversion));
        // Even when the user clicked on row 3, the handler must see the cell being left. It reads
        // and corrects the text through the current cell, and would otherwise repair the wrong
        // one.
        QCOMPARE(m_errors[0].col, timeCol);
        QCOMPARE(m_errors[0].row, 0);
        QCOMPARE(m_errors[0].text, QStringLiteral("830"));
        QCOMPARE(stored(0, QStringLiteral("klo")), QStringLiteral("08:30:00"));
        // The edit text is compared, not the display, because in the refresh case the column has
        // lost its number format.
        QCOMPARE(m_grid->model()->index(0, timeCol).data(Qt::EditRole).toString(), QStringLiteral("8:30"));
        QCOMPARE(messages(), 0);
        QVERIFY(!m_grid->isEditing());
        QCOMPARE(m_grid->row(), row);
        QCOMPARE(m_grid->col(), col);
        // The move asked for goes ahead once, after the error; a refresh
        // places the pointer anew and says so once.
        const bool moved = how == QLatin1String("refresh") || row != 0 || col != timeCol;
        QCOMPARE(m_moves.size(), std::size_t(moved ? 1 : 0));
        if (moved)
            QCOMPARE(m_moves.front(), std::make_pair(0, timeCol));
    }

    void errorRounds_data()
    {
        // Every row starts from the typed 999. In the second one 999 fails, the handler writes
        // 9:99, that fails too, it writes 00:00 and that stores: two calls, no box, shown as 0.00.
        // A handler that goes on writing bad text is stopped after maxErrorRounds calls, and the
        // message appears.
        QTest::addColumn<QStringList>("texts"); // what the handler writes, round by round
        QTest::addColumn<bool>("keepsWriting");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("klo");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("shown"); // the cell's text, or the editor's when the edit stays open
        QTest::newRow("rebuilt text stores") << QStringList{"8:30"} << false << 1 << "08:30:00" << 0 << "8.30";
        QTest::newRow("second round stores") << QStringList{"9:99", "00:00"} << false << 2 << "00:00:00" << 0 << "0.00";
        QTest::newRow("always bad text") << QStringList{"9:99"} << true << DBGrid::maxErrorRounds << "07:00:00" << 1
                                         << "9:99";
        QTest::newRow("response left") << QStringList{} << false << 1 << "07:00:00" << 1 << "999";
        QTest::newRow("left after a retry") << QStringList{"9:99"} << false << 2 << "07:00:00" << 1 << "9:99";
    }

    void errorRounds()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, keepsWriting);
        QFETCH(int, calls);
        QFETCH(QString, klo);
        QFETCH(int, boxes);
        QFETCH(QString, shown);
        goTo(0, timeCol);
        int round = 0;
        // Captures locals of this test by reference. init drops the rule before the next test
        // begins.
        m_errorRule = [&](std::int16_t& response) {
            // A grid without a bound fails here rather than looping on.
            if (round > 4 * DBGrid::maxErrorRounds)
                return;
            if (round < texts.size() || keepsWriting) {
                // The last text repeats once the list is used up: with one text and keepsWriting
                // set, round 5 still takes index 0. This needs at least one text when keepsWriting
                // is true.
                m_grid->setText(texts[std::min<qsizetype>(round, texts.size() - 1)]);
                response = 0;
            }
            ++round;
        };
        type(QStringLiteral("999"));
        press(Qt::Key_Down);
        QCOMPARE(static_cast<int>(m_errors.size()), calls);
        for (const SeenError& e : m_errors)
            QCOMPARE(e.col, timeCol);
        QCOMPARE(stored(0, QStringLiteral("klo")), klo);
        QCOMPARE(messages(), boxes);
        if (boxes) {
            const toolkit::ShownBox box = toolkit::MessageBoxSeam::shown().front();
            QVERIFY2(box.prompt.startsWith(QStringLiteral("Tätä ei voi tallentaa tähän ruutuun.\r\n")),
                     qPrintable(box.prompt));
            QCOMPARE(box.title, QStringLiteral("Viikkari"));
        }
        // A stored cell shows what the file holds; a refused text stays in
        // the editor, and the pointer stays with it.
        QCOMPARE(m_grid->isEditing(), boxes > 0);
        // For a refused store the editor holds the handler's last text, or the typed one if it
        // wrote none.
        QCOMPARE(boxes > 0 ? editor()->text() : shownText(0, timeCol), shown);
        // The first row's time starts as 07:00:00, so an unchanged value means that the store was
        // refused and the Down key was not carried out.
        QCOMPARE(m_grid->row(), klo == QLatin1String("07:00:00") ? 0 : 1);
    }

    void realMessageBoxDuringTheCycle()
    {
        // No answer queued: a real box takes the focus from the editor while
        // the store is under way, and a person presses Enter on it.
        toolkit::MessageBoxSeam::clear();
        toolkit::MessageBoxSeam::allowRealBoxes(1);
        goTo(0, timeCol);
        type(QStringLiteral("77"));
        press(Qt::Key_Right);
        // Checked without waiting: press returns only after the box has closed. One box also shows
        // that losing the focus to it did not start a second store of the same edit.
        QCOMPARE(m_modalsClosed, 1);
        QCOMPARE(messages(), 1);
        QCOMPARE(m_errors.size(), std::size_t(1));
        QVERIFY(m_grid->isEditing());
        QCOMPARE(m_grid->col(), timeCol);
        // The model keeps the old time while the refused 77 lives only in the editor.
        QCOMPARE(shownText(0, timeCol), QStringLiteral("7.00"));
        // The focus goes back to the editor that kept the text. (The
        // offscreen platform leaves reactivating the window to us.)
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("77"));
        // The grid goes on as before.
        editor()->selectAll();
        type(QStringLiteral("8:15"));
        press(Qt::Key_Right);
        QCOMPARE(stored(0, QStringLiteral("klo")), QStringLiteral("08:15:00"));
        QCOMPARE(m_grid->col(), monday);
    }

    void handlerMovingTheColumn()
    {
        // A handler that sets a text that stores and moves the column: the
        // pointer goes there. One that leaves the response: the refused text
        // holds the cell, and the move is not made.
        bool fixes = true;
        // The column moves before the text is set, yet the text must still go to the edit being
        // stored. The file shows this: klo of row 2 becomes 8:30.
        m_errorRule = [&](std::int16_t& response) {
            m_grid->setCol(monday + 1);
            if (fixes) {
                m_grid->setText(QStringLiteral("8:30"));
                response = 0;
            }
        };
        goTo(2, timeCol);
        type(QStringLiteral("77"));
        press(Qt::Key_Down);
        QCOMPARE(stored(2, QStringLiteral("klo")), QStringLiteral("08:30:00"));
        // The handler's column wins over the key: the pointer ends in row 2, Tiistai, and the Down
        // that started the store is not added to it.
        QCOMPARE(m_grid->row(), 2);
        QCOMPARE(m_grid->col(), monday + 1);
        QCOMPARE(messages(), 0);

        // The rule holds fixes by reference, so this changes what it does from here on: it still
        // moves the column but repairs nothing.
        fixes = false;
        goTo(3, timeCol);
        type(QStringLiteral("77"));
        press(Qt::Key_Down);
        QCOMPARE(messages(), 1);
        QCOMPARE(m_grid->row(), 3);
        QCOMPARE(m_grid->col(), timeCol);
        QVERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("77"));
        QCOMPARE(stored(3, QStringLiteral("klo")), QStringLiteral("10:00:00"));
    }

    void theEditorTakesWhatTheFieldHolds()
    {
        goTo(2, monday + 1);
        type(QStringLiteral("x"));
        // One character over the limit. The editor cuts it to 255, so a text too long for the
        // field does not get as far as a store error.
        editor()->setText(longText(256));
        QCOMPARE(editor()->text(), longText(255));
        press(Qt::Key_Right);
        QVERIFY(m_errors.empty());
        QCOMPARE(stored(2, QStringLiteral("Tiistai")), longText(255));
        QCOMPARE(m_grid->col(), monday + 2);
    }

    // ---- pending edits -----------------------------------------------------

    void pendingEditIsStored()
    {
        type(QStringLiteral("Fysiikka"));
        // Stores without any movement or loss of focus, for code that needs the file up to date
        // while a cell is being edited.
        m_grid->storePendingEdit();
        QCOMPARE(stored(0, QStringLiteral("Maanantai")), QStringLiteral("Fysiikka"));
        QVERIFY(!m_grid->isEditing());
        m_grid->storePendingEdit(); // nothing open: nothing happens
        goTo(1, monday);
        type(QStringLiteral("Kemia"));
        // The edit is open when the refresh starts. It has to be stored first, or reading the rows
        // anew would lose it.
        m_data->refresh();
        QCOMPARE(stored(1, QStringLiteral("Maanantai")), QStringLiteral("Kemia"));
        QCOMPARE(shownText(1, monday), QStringLiteral("Kemia"));
        // A refresh keeps the current cell where the new rows have it.
        QCOMPARE(m_grid->row(), 1);
        QCOMPARE(m_grid->col(), monday);
        // setText on a selected cell opens its edit, stored on leaving.
        m_grid->setText(QStringLiteral("Biologia"));
        QVERIFY(m_grid->isEditing());
        QCOMPARE(m_grid->text(), QStringLiteral("Biologia"));
        press(Qt::Key_Up);
        QCOMPARE(stored(1, QStringLiteral("Maanantai")), QStringLiteral("Biologia"));
        QCOMPARE(m_grid->text(), QStringLiteral("Fysiikka")); // the new current cell's, as shown
    }

    // ---- cell changes --------------------------------------------------------

    void rowColChangeOnEveryMove()
    {
        press(Qt::Key_Right);
        press(Qt::Key_Down);
        // From (1, 5) to (4, 7). A click that crosses several rows and columns still counts as one
        // move.
        clickCell(4, wednesday + 1);
        m_grid->setCol(monday);
        m_grid->setCol(monday); // no change, no event
        using Moves = std::vector<std::pair<int, int>>;
        // Each entry is the cell left: right from (0, 4), down from (0, 5), the click from (1, 5)
        // and setCol from (4, 7). The second setCol adds nothing.
        QCOMPARE(m_moves, (Moves{{0, monday}, {0, monday + 1}, {1, monday + 1}, {4, wednesday + 1}}));
        QCOMPARE(m_grid->row(), 4);
        QCOMPARE(m_grid->col(), monday);
        // No wrap at the ends of a row; hidden columns are passed over.
        m_grid->setCol(timeCol);
        m_moves.clear();
        // The time column is the first visible one, so Left has nowhere to go and must not enter
        // the hidden key columns.
        press(Qt::Key_Left);
        QCOMPARE(m_grid->col(), timeCol);
        press(Qt::Key_End);
        press(Qt::Key_Right);
        QCOMPARE(m_grid->col(), 8);
        QCOMPARE(m_grid->row(), 4);
        // Of Left, End and Right, only End moved the pointer; the keys at the two edges report
        // nothing.
        QCOMPARE(m_moves.size(), std::size_t(1));
        // Hiding the current column moves the pointer to a visible one.
        m_moves.clear();
        // The pointer may not rest on a hidden column. The last one has no visible neighbour to
        // its right, so it goes left to 7, and this counts as a move from (4, 8).
        m_grid->column(8).setVisible(false);
        QCOMPARE(m_grid->col(), 7);
        QCOMPARE(m_moves, (Moves{{4, 8}}));
        // A refresh places the pointer anew, once.
        m_moves.clear();
        m_data->refresh();
        QCOMPARE(m_moves, (Moves{{4, 7}}));
    }

    void firstRefreshPlacesAtTheFirstCell()
    {
        // Built without the layout from init, to see the state before the first refresh: no
        // columns and a current column of -1.
        DBGrid grid;
        DataControl data;
        std::vector<std::pair<int, int>> moves;
        grid.onRowColChange = [&](int r, int c) { moves.emplace_back(r, c); };
        grid.setDataSource(&data);
        QCOMPARE(grid.col(), -1);
        QCOMPARE(grid.columnCount(), 0);
        data.setDatabaseName(m_path);
        data.setRecordSource(store::timetableQuery(m_kid, 1));
        data.refresh();
        QCOMPARE(grid.row(), 0);
        QCOMPARE(grid.col(), 0);
        // With no earlier cell to leave, the event reports (-1, -1). Handlers have to cope with
        // that before they use the values as indexes.
        QCOMPARE(moves, (std::vector<std::pair<int, int>>{{-1, -1}}));
        // Hiding the key columns brings the pointer to the first shown one.
        for (int c = 0; c < 3; ++c)
            grid.column(c).setVisible(false);
        // Each hidden column pushes the pointer one further: 0 to 1, 1 to 2 and 2 to 3.
        QCOMPARE(grid.col(), timeCol);
        data.close();
        QCOMPARE(grid.model()->rowCount(), 0);
        // Closing takes the rows away, and the current row goes back to -1 with them.
        QCOMPARE(grid.row(), -1);
    }

private:
    // Runs the call and returns the number of the store::Error it threw, or 0 if it threw nothing.
    // Errors of the grid, such as an invalid column, are caught here as well. An exception of
    // another type passes through and fails the test.
    static int suiteError(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const store::Error& e) {
            return e.number();
        }
        return 0;
    }
};

int main(int argc, char** argv)
{
    // Has to exist before any widget is made, so it comes before the test object and outlives it.
    toolkit::Application app(argc, argv);
    std::vector<int> ended;
    // Notes the status of each request to end the program, so that such a failure inside an event
    // handler can be reported after the run.
    toolkit::setEndProgramHook([&](int status) { ended.push_back(status); });
    TestGrid test;
    const int failed = QTest::qExec(&test, argc, argv);
    // A test may pass although a handler failed on the way. Any recorded ending therefore makes
    // the run fail, whatever qExec counted.
    if (!ended.empty()) {
        qWarning("an uncaught failure ended the program %d times", static_cast<int>(ended.size()));
        return 1;
    }
    return failed;
}

#include "test_grid.moc"
