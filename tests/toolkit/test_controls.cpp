// SPDX-License-Identifier: GPL-3.0-or-later
// The list box and the text box.
#include "suite.h"

#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/textbox.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace toolkit;
using suite::errorNumber;

namespace
{

// Item data counts up from 10 in the order of the names, so ANNA and PEKKA get 10 and 11.
// newIndex() is the row added last, so it must be read before the next addItem.
void fill(ListBox& list, const QStringList& names)
{
    int id = 10;
    for (const QString& name : names) {
        list.addItem(name);
        list.setItemData(list.newIndex(), id++);
    }
}

// The tests send their mouse clicks to list.viewport(), so the point has to be in the viewport's
// coordinates.
QPoint centreOf(ListBox& list, int row)
{
    return list.itemRect(row).center();
}

} // namespace

class ControlTests : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function, so clickFailures counts only its own message
    // boxes and end statuses.
    void init() { suite::reset(); }

    // A filling shows its entries to the view at once when it ends, also
    // when a failure ends it; entries added outside one show one by one.
    void fillingShowsItsEntriesWhenItEnds()
    {
        ListBox list;
        QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
        try {
            // The filling lives inside the try block, so the throw destroys it before the catch is
            // entered and the checks below see the list after its end.
            ListBox::Filling filling(list);
            for (int i = 0; i < 50000; ++i) {
                list.addItem(QStringLiteral("NIMI %1").arg(i));
                list.setItemData(list.newIndex(), i * 3);
                // The rows stay hidden from the model while newIndex() and setItemData already
                // work on them.
                QCOMPARE(list.model()->rowCount(), 0);
                if (i == 49999)
                    throw std::runtime_error("stopped");
            }
        } catch (const std::runtime_error&) {
        }
        // One rowsInserted stands for all 50000 rows, as the throw comes only after the last entry
        // has its data.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(list.model()->rowCount(), 50000);
        QCOMPARE(list.listCount(), 50000);
        QCOMPARE(list.itemText(49999), QStringLiteral("NIMI 49999"));
        QCOMPARE(list.model()->index(12345, 0).data().toString(), QStringLiteral("NIMI 12345"));
        // Data set during the filling stays with its row: row 12345 holds 37035.
        QCOMPARE(list.itemData(12345), 12345 * 3);
        list.addItem(QStringLiteral("VIELÄ"));
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(list.model()->rowCount(), 50001);
        list.setListIndex(50000);
        QCOMPARE(list.listIndex(), 50000);
        list.clear();
        QCOMPARE(list.model()->rowCount(), 0);
        QCOMPARE(list.listIndex(), -1);
    }

    void entriesAndTheirData()
    {
        ListBox list;
        QCOMPARE(list.newIndex(), -1);
        QCOMPARE(list.listIndex(), -1);
        list.addItem(QStringLiteral("ANNA"));
        list.addItem(QStringLiteral("PEKKA"));
        list.addItem(QStringLiteral("ANNA"));
        QCOMPARE(list.newIndex(), 2);
        QCOMPARE(list.listCount(), 3);
        QCOMPARE(list.itemData(1), 0); // the default
        // The two ends of int's range. The lowest is written as a subtraction because 2147483648
        // does not fit an int.
        list.setItemData(1, -2147483647 - 1);
        list.setItemData(2, 2147483647);
        QCOMPARE(list.itemData(1), -2147483647 - 1);
        QCOMPARE(list.itemData(2), 2147483647);
        QCOMPARE(list.itemText(2), QStringLiteral("ANNA"));

        // With three entries the rows are 0 to 2, so these are the nearest values outside on
        // either side.
        for (int bad : {-1, 3}) {
            QCOMPARE(errorNumber([&] { list.itemData(bad); }), 381);
            QCOMPARE(errorNumber([&] { list.setItemData(bad, 1); }), 381);
        }

        // Selects an entry so that clear() has a selection to drop. The spy is made afterwards, so
        // this call's own click is not counted.
        list.setListIndex(1);
        QSignalSpy clicks(&list, &ListBox::click);
        list.clear();
        QCOMPARE(list.listCount(), 0);
        QCOMPARE(list.newIndex(), -1);
        QCOMPARE(list.listIndex(), -1);
        QCOMPARE(clicks.count(), 0);
    }

    void settingTheIndexRaisesClickOnce()
    {
        ListBox list;
        fill(list, {"ANNA", "PEKKA", "LIISA"});
        // Reading listIndex() inside the handler shows that the new index is already in place when
        // the click is raised.
        QList<int> seen; // listIndex as the click handler sees it
        connect(&list, &ListBox::click, this, [&] { seen << list.listIndex(); });

        list.setListIndex(1);
        QCOMPARE(seen, QList<int>{1});
        list.setListIndex(1); // setting raises the click, also for the same entry
        QCOMPARE(seen, (QList<int>{1, 1}));
        list.setListIndex(0);
        QCOMPARE(seen, (QList<int>{1, 1, 0}));
        list.setListIndex(-1);
        QCOMPARE(seen, (QList<int>{1, 1, 0, -1}));
        list.setListIndex(-1); // nothing was selected: no change, no click
        QCOMPARE(seen.size(), 4);
        // With three entries the setter takes -1 to 2. A refused value raises no click and leaves
        // the selection as it was.
        QCOMPARE(errorNumber([&] { list.setListIndex(3); }), 381);
        QCOMPARE(errorNumber([&] { list.setListIndex(-2); }), 381);
        QCOMPARE(seen.size(), 4);
        QCOMPARE(list.listIndex(), -1);
    }

    void userSelectionRaisesClickOnce()
    {
        ListBox list;
        list.resize(200, 200);
        fill(list, {"ANNA", "PEKKA", "LIISA"});
        QList<int> seen;
        connect(&list, &ListBox::click, this, [&] { seen << list.listIndex(); });
        list.show();
        // The key presses below need the window to be active, not merely shown.
        QVERIFY(QTest::qWaitForWindowActive(&list));

        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(list, 2));
        QCOMPARE(seen, QList<int>{2});
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(list, 2));
        QCOMPARE(seen, QList<int>{2}); // no change
        // Moves from row 2 to row 1, a real change, so it adds one click.
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(seen, (QList<int>{2, 1}));
        // The user cannot take the selection away.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(list, 1));
        QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(list.listIndex(), 1);
        QCOMPARE(seen, (QList<int>{2, 1}));
    }

    void clickFailures()
    {
        // Set by the program, a failing click handler fails the setter's
        // caller; chosen by the user, it goes to the program-wide handling.
        ListBox list;
        list.resize(200, 200);
        fill(list, {"ANNA", "PEKKA"});
        connect(&list, &ListBox::click, this,
                [] { throw store::Error(3021, QStringLiteral("Nykyistä tietuetta ei ole")); });
        // The handler's error comes out through setListIndex, yet the new selection stays: the
        // index is 0 afterwards.
        QCOMPARE(errorNumber([&] { list.setListIndex(0); }), 3021);
        QCOMPARE(list.listIndex(), 0);
        QVERIFY(suite::ended().empty());

        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The message box comes up while mouseClick runs, so its answer has to be queued
        // beforehand.
        MessageBoxSeam::queueAnswer(answerOk);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(list, 1));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // The hook set in main() records the status and returns, which lets the test go on after
        // the program's end was asked for.
        QCOMPARE(suite::ended(), std::vector<int>{1});
    }

    void textBoxKeepsToItsMaximumLength()
    {
        TextBox text;
        text.show();
        QVERIFY(QTest::qWaitForWindowActive(&text));
        text.setMaxLength(5);
        // Nine characters are typed and the first five are kept.
        QTest::keyClicks(&text, QStringLiteral("annamaria"));
        QCOMPARE(text.text(), QStringLiteral("annam"));
        // A maximum of 0 means no limit. The text already there stays, so 5 and 400 characters
        // make 405.
        text.setMaxLength(0);
        QCOMPARE(text.maxLength(), 0);
        QTest::keyClicks(&text, QString(400, QLatin1Char('x')));
        QCOMPARE(text.text().size(), 405);
    }
};

TOOLKIT_TEST(ControlTests);

#include "test_controls.moc"
