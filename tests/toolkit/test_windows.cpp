// SPDX-License-Identifier: GPL-3.0-or-later
// Twips, the window base class Form: size, centring, load and unload, Esc and
// Enter.
#include "suite.h"

#include "toolkit/form.h"
#include "toolkit/program.h"
#include "toolkit/textbox.h"
#include "toolkit/twips.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <stdexcept>

using namespace toolkit;
using suite::errorNumber;

namespace
{

// A window that records its load and unload events.
class RecordingForm : public Form
{
public:
    using Form::Form;
    // The counters go up before a possible throw, so a load or unload that fails is still counted.
    int loads = 0;
    int unloads = 0;
    // Copied into Cancel at each unload event. Nonzero keeps the window open and loaded, 0 lets it
    // go. The value stays until a test changes it.
    std::int16_t cancelWith = 0;
    bool visibleWhileLoading = false;
    bool throwOnLoad = false;
    bool throwOnUnload = false;

protected:
    void Form_Load() override
    {
        ++loads;
        // Sampled inside the event, because after showWindow() the window is visible anyway.
        // loadOnceUnloadOnClose() expects false: loading comes before showing.
        visibleWhileLoading = isVisible();
        if (throwOnLoad)
            throw store::Error(3021, QStringLiteral("Nykyistä tietuetta ei ole"));
    }
    void Form_Unload(std::int16_t& Cancel) override
    {
        ++unloads;
        Cancel = cancelWith;
        if (throwOnUnload)
            throw store::Error(3000, QStringLiteral("Tietokannan sulkeminen ei onnistu"));
    }
};

} // namespace

// Qt Test calls the private slots in turn, and a slot that has a partner ending in _data once for
// each row of that partner. init() and cleanup() run around each such call.
class WindowTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        suite::reset();
        // The screen size that centre() sets belongs to no window and would outlive its test. It
        // is cleared on both sides of each test, so that realScreenIsPrimaryScreenInTwips() and
        // the "real screen" row see the real screen.
        clearScreenSizeTwips();
    }
    void cleanup() { clearScreenSizeTwips(); }

    void twipsConversion_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        // A pixel is 15 twips and halves round away from zero: 7.5 / 15 = 0.5 gives 1, 22.5 / 15 =
        // 1.5 gives 2 and -7.5 / 15 = -0.5 gives -1. Otherwise the nearest pixel wins, so 450.5 /
        // 15 = 30.03 gives 30.
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("under half a pixel") << 7.4 << 0;
        QTest::newRow("half a pixel rounds up") << 7.5 << 1;
        QTest::newRow("one and a half") << 22.5 << 2;
        QTest::newRow("main window width") << 9585.0 << 639;
        QTest::newRow("centred .5 twips") << 450.5 << 30;
        QTest::newRow("negative half") << -7.5 << -1;
    }
    void twipsConversion()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(px(twips), pixels);
    }

    void clientSizeIsFixedAndOuterSizeKnownBeforeShow()
    {
        Form form;
        // Both sides are whole pixels, 9585 / 15 = 639 and 6735 / 15 = 449, so they read back
        // without loss from rounding.
        form.setClientSizeTwips(9585, 6735);
        QCOMPARE(form.clientWidthTwips(), 9585.0);
        QCOMPARE(form.clientHeightTwips(), 6735.0);
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());

        // Read before show(), when the window has no real frame yet. Centring before showing
        // depends on this early value. The checks below use >= because a platform may add no frame
        // at all.
        const double outerWidth = form.outerWidthTwips();
        const double outerHeight = form.outerHeightTwips();
        QVERIFY(outerWidth >= 9585.0);
        QVERIFY(outerHeight >= 6735.0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.outerWidthTwips(), twips(form.frameGeometry().width()));
        QCOMPARE(form.outerHeightTwips(), twips(form.frameGeometry().height()));
        // The estimate before showing was the real frame.
        QCOMPARE(form.outerWidthTwips(), outerWidth);
        QCOMPARE(form.outerHeightTwips(), outerHeight);
    }

    void centre_data()
    {
        // Screen size given as the window's outer size plus a margin; a
        // negative margin means the real offscreen screen.
        QTest::addColumn<double>("extraWidth");
        QTest::addColumn<double>("extraHeight");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("even margins") << 900.0 << 600.0 << 450.0 << 300.0;
        QTest::newRow("odd margins end in .5") << 901.0 << 601.0 << 450.5 << 300.5;
        // The margin is floored before it is halved: 901.75 becomes 901 and gives 450.5, 600.5
        // becomes 600 and gives 300. Only halves can therefore occur. A negative margin is halved
        // in the same way, -31 to -15.5, and is not held at 0.
        QTest::newRow("parts of a twip are dropped") << 901.75 << 600.5 << 450.5 << 300.0;
        QTest::newRow("window larger than the screen") << -31.0 << -1.0 << -15.5 << -0.5;
        QTest::newRow("real screen") << qQNaN() << qQNaN() << qQNaN() << qQNaN();
    }
    void centre()
    {
        QFETCH(double, extraWidth);
        QFETCH(double, extraHeight);
        QFETCH(double, left);
        QFETCH(double, top);

        Form form;
        form.setClientSizeTwips(4365, 2505);
        // NaN in extraWidth selects the real screen. Its size is not known when the rows are
        // written, so left and top are worked out here with the same floor and halving, starting
        // from the corner of the available area. No screen size is set in this case.
        if (qIsNaN(extraWidth)) {
            const QRectF area = availableScreenTwips();
            left = area.left() + std::floor(area.width() - form.outerWidthTwips()) / 2;
            top = area.top() + std::floor(area.height() - form.outerHeightTwips()) / 2;
        } else {
            // The screen is built around the outer size, frame included, so the margins of the row
            // hold whatever frame the platform draws. It must be set after the client size and
            // before centre().
            setScreenSizeTwips(form.outerWidthTwips() + extraWidth, form.outerHeightTwips() + extraHeight);
        }
        form.centre();
        QCOMPARE(form.leftTwips(), left);
        QCOMPARE(form.topTwips(), top);

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The window system places the window on whole pixels, and the
        // position set still reads back exactly. (Off the screen, the window
        // system may move the window back onto it.)
        if (left >= 0 && top >= 0) {
            // With left at 450.5 the frame stands at pixel 30, which alone would read back as 450
            // twips. The next checks show that the exact 450.5 is kept.
            QCOMPARE(form.frameGeometry().topLeft(), QPoint(px(left), px(top)));
            QCOMPARE(form.leftTwips(), left);
            QCOMPARE(form.topTwips(), top);
        }
    }

    void realScreenIsPrimaryScreenInTwips()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The factor is a fixed 15 twips per pixel, whatever resolution the screen reports. The
        // available geometry leaves out areas such as a task bar.
        QCOMPARE(availableScreenTwips(),
                 QRectF(15.0 * screen.x(), 15.0 * screen.y(), 15.0 * screen.width(), 15.0 * screen.height()));
    }

    void positionReadsTheWindowWhenItMoved()
    {
        Form form;
        form.setClientSizeTwips(3000, 2000);
        // Neither position is a whole pixel: 1502.5 / 15 is about 100.2 and 751.5 / 15 is 50.1.
        // Reading 1502.5 after show() proves that the set value is returned, not 100 * 15 = 1500.
        form.setTopTwips(1502.5);
        form.setLeftTwips(751.5);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.topTwips(), 1502.5);
        // A real move makes the set position void: 200 * 15 = 3000 and 101 * 15 = 1515. The top
        // moves by a single pixel, from 100 to 101, and even that must be noticed.
        form.move(200, 101);
        // Retried, since the window system may report the move only after move() has returned. The
        // top belongs to the same move and needs no wait of its own.
        QTRY_COMPARE(form.leftTwips(), 3000.0);
        QCOMPARE(form.topTwips(), 1515.0);
    }

    void loadOnceUnloadOnClose()
    {
        RecordingForm form;
        form.setClientSizeTwips(3000, 2000);
        form.unload(); // never loaded: no unload event
        QCOMPARE(form.unloads, 0);

        form.showWindow();
        form.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.loads, 1);
        QVERIFY(!form.visibleWhileLoading);

        // A refused close still counts as an unload event, so unloads goes to 1 here, to 2 with
        // the unload() that succeeds and to 3 with reject() at the end. cancelWith must go back to
        // 0 first, or the later ones would be refused too.
        form.cancelWith = 1;
        QVERIFY(!form.close());
        QCOMPARE(form.unloads, 1);
        QVERIFY(form.isVisible());
        QVERIFY(form.isLoaded());

        form.cancelWith = 0;
        form.unload();
        QCOMPARE(form.unloads, 2);
        QVERIFY(!form.isVisible());
        QVERIFY(!form.isLoaded());

        // Shown again after an unload, the window is loaded afresh; so is a
        // plain show().
        form.show();
        QCOMPARE(form.loads, 2);
        form.reject();
        QCOMPARE(form.unloads, 3);
        QVERIFY(!form.isVisible());
    }

    void showModalWaitsForUnload()
    {
        RecordingForm form;
        form.setClientSizeTwips(3000, 2000);
        bool wasVisible = false;
        // showModal() blocks until the window is unloaded, so the unload has to come from inside
        // its event loop. The timer is started beforehand and fires once that loop runs; without
        // it the test would hang.
        QTimer::singleShot(0, &form, [&] {
            wasVisible = form.isVisible() && form.isModal();
            form.unload();
        });
        form.showModal();
        QVERIFY(wasVisible);
        QCOMPARE(form.loads, 1);
        QCOMPARE(form.unloads, 1);
        QVERIFY(!form.isVisible());
    }

    void loadFailurePassesToCaller()
    {
        RecordingForm form;
        form.throwOnLoad = true;
        // The error leaves showModal() itself, so the caller handles it and no message box is
        // shown. The window never becomes visible.
        QVERIFY_THROWS_EXCEPTION(store::Error, form.showModal());
        QVERIFY(!form.isVisible());
        QCOMPARE(form.loads, 1);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void unloadFailureGoesToProgramWideHandling()
    {
        RecordingForm form;
        form.throwOnUnload = true;
        form.showWindow();
        // The answer is queued before unload(), because the message box comes up during that call.
        // Unlike a load error, this one does not reach the caller: it is shown once with its
        // number, and the program end is recorded with 1.
        MessageBoxSeam::queueAnswer(answerOk);
        form.unload();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.contains(QLatin1String("3000")));
        QCOMPARE(suite::ended(), std::vector<int>{1});
    }

    void escapeAndEnter_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<bool>("cancelEnabled");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("okClicks");
        QTest::addColumn<int>("cancelClicks");
        QTest::addColumn<bool>("unloaded");
        // In these rows unloaded is true only where the key itself closes the window. Pressing a
        // button leaves it open, as no click is connected to anything. A disabled cancel button
        // still takes Esc away from the window: no click, and no close either.
        QTest::newRow("Esc closes a dialog without cancel button")
            << false << false << true << int(Qt::Key_Escape) << 0 << 0 << true;
        QTest::newRow("Esc presses the cancel button")
            << false << true << true << int(Qt::Key_Escape) << 0 << 1 << false;
        QTest::newRow("Esc with a disabled cancel button")
            << false << true << false << int(Qt::Key_Escape) << 0 << 0 << false;
        QTest::newRow("Esc leaves the main window open")
            << true << false << true << int(Qt::Key_Escape) << 0 << 0 << false;
        QTest::newRow("Enter presses the default button")
            << false << true << true << int(Qt::Key_Return) << 1 << 0 << false;
    }
    void escapeAndEnter()
    {
        QFETCH(bool, mainWindow);
        QFETCH(bool, withCancel);
        QFETCH(bool, cancelEnabled);
        QFETCH(int, key);
        QFETCH(int, okClicks);
        QFETCH(int, cancelClicks);
        QFETCH(bool, unloaded);

        RecordingForm form;
        form.setMainWindow(mainWindow);
        form.setClientSizeTwips(4365, 2505);
        auto* text = new TextBox(&form);
        placeTwips(text, 3180, 1200, 1035, 375);
        auto* ok = new CommandButton(QStringLiteral("OK"), &form);
        placeTwips(ok, 300, 1800, 1335, 555);
        ok->setDefaultButton(true);
        auto* cancel = new CommandButton(QStringLiteral("Peruuta"), &form);
        placeTwips(cancel, 2880, 1800, 1335, 555);
        // The button exists in every row; withCancel decides only whether it has the cancel role.
        // Without the role, Esc must not click it.
        cancel->setCancelButton(withCancel);
        cancel->setEnabled(cancelEnabled);
        QCOMPARE(cancel->isCancelButton(), withCancel);
        QSignalSpy okSpy(ok, &QPushButton::clicked);
        QSignalSpy cancelSpy(cancel, &QPushButton::clicked);

        form.showWindow();
        // The window must be active before setFocus() can give the text box the real keyboard
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        text->setFocus();
        // The key goes to the text box, not to a button or the window, so the test also covers its
        // way from the focused field up to the form.
        QTest::keyClick(text, Qt::Key(key));
        QCOMPARE(okSpy.count(), okClicks);
        QCOMPARE(cancelSpy.count(), cancelClicks);
        QCOMPARE(form.unloads, unloaded ? 1 : 0);
        QCOMPARE(form.isVisible(), !unloaded);
    }

    void windowStyles()
    {
        Form dialog;
        const Qt::WindowFlags d = dialog.windowFlags();
        // The type is compared under the mask because Qt::Dialog contains the bit of Qt::Window.
        // Testing for that bit alone would not tell the two kinds of window apart.
        QCOMPARE(d & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(d.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!d.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!d.testFlag(Qt::WindowMaximizeButtonHint));

        Form main;
        main.setMainWindow(true);
        const Qt::WindowFlags m = main.windowFlags();
        QCOMPARE(m & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(m.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!m.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!m.testFlag(Qt::WindowMaximizeButtonHint));
        // The handle must be there although the window has never been shown.
        QVERIFY(main.nativeHandle() != 0);
    }
};

TOOLKIT_TEST(WindowTests);

#include "test_windows.moc"
