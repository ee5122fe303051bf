// SPDX-License-Identifier: GPL-3.0-or-later
// The wall clock's wake-up: the kernel's real-time timer with the system's
// clock, Qt's timer with a test's clock or when the kernel's cannot be read.
#include "suite.h"

#include "toolkit/alarm.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <unistd.h>

using namespace toolkit;
using namespace std::chrono_literals;

class AlarmTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ringsAtTheWallClocksMoment()
    {
        Alarm a{Clock()};
        QCOMPARE(a.means(), Alarm::Means::RealTimeClock);
        QSignalSpy soi(&a, &Alarm::rings);
        const QDateTime hetki = QDateTime::currentDateTime().addMSecs(300);
        a.ringAt(hetki);
        QVERIFY(a.isActive());
        QVERIFY2(a.remaining() > 150ms && a.remaining() <= 300ms, qPrintable(QString::number(a.remaining().count())));
        QVERIFY(soi.wait(5000));
        QVERIFY(QDateTime::currentDateTime() >= hetki);
        QVERIFY(!a.isActive());
        QTest::qWait(100);
        QCOMPARE(soi.count(), 1);

        // A moment past rings at once.
        a.ringAt(QDateTime::currentDateTime().addSecs(-5));
        QVERIFY(soi.wait(1000));

        // However far the moment, within the hour; each moment replaces the
        // one before.
        a.ringAt(QDateTime::currentDateTime().addDays(2));
        QVERIFY(a.remaining() > 1h - 5s && a.remaining() <= 1h);
        a.ringAt(QDateTime::currentDateTime().addSecs(600));
        QVERIFY(a.remaining() > 595s && a.remaining() <= 600s);

        // Stopped, the moment does not ring.
        a.ringAt(QDateTime::currentDateTime().addMSecs(50));
        a.stop();
        QVERIFY(!a.isActive());
        QCOMPARE(a.remaining(), 0ms);
        QTest::qWait(250);
        QCOMPARE(soi.count(), 2);
    }

    // The clock set while the timer waits: the kernel's read says ECANCELED
    // (here said by the test's reader, as only a clock set by a privileged
    // process makes the kernel say it). The alarm rings at once, and the
    // next moment its owner sets from there holds.
    void aSetClockRingsAndTheNextMomentHolds()
    {
        int luettu = 0;
        Alarm a{Clock(), nullptr, [&](int fd, void* b, std::size_t n) -> long {
                    const long r = ::read(fd, b, n);
                    if (++luettu > 1)
                        return r;
                    errno = ECANCELED;
                    return -1;
                }};
        QSignalSpy soi(&a, &Alarm::rings);
        QDateTime seuraava;
        connect(&a, &Alarm::rings, &a, [&] {
            if (soi.count() == 1) {
                seuraava = QDateTime::currentDateTime().addMSecs(200);
                a.ringAt(seuraava);
            }
        });
        a.ringAt(QDateTime::currentDateTime());
        QTRY_COMPARE(soi.count(), 1);
        QVERIFY(a.isActive());
        QVERIFY(a.remaining() > 100ms);
        QTRY_COMPARE(soi.count(), 2);
        QVERIFY(QDateTime::currentDateTime() >= seuraava);
        QCOMPARE(luettu, 2);
        QCOMPARE(a.means(), Alarm::Means::RealTimeClock);
    }

    // A read that fails otherwise: Qt's timer takes over, waking at least
    // once a minute, as it cannot see the clock set.
    void anUnreadableTimerGivesWayToTheMinuteTimer()
    {
        Alarm a{Clock(), nullptr, [](int fd, void* b, std::size_t n) -> long {
                    (void)::read(fd, b, n);
                    errno = EIO;
                    return -1;
                }};
        QSignalSpy soi(&a, &Alarm::rings);
        a.ringAt(QDateTime::currentDateTime());
        QVERIFY(soi.wait(1000));
        QCOMPARE(a.means(), Alarm::Means::Timer);
        a.ringAt(QDateTime::currentDateTime().addSecs(7200));
        QVERIFY(a.isActive());
        QVERIFY(a.remaining() <= 60050ms);
        a.ringAt(QDateTime::currentDateTime().addMSecs(100));
        QVERIFY(soi.wait(1000));
        QCOMPARE(soi.count(), 2);
    }

    // By a test's clock: the time to the moment by that clock, an hour at
    // most.
    void byATestsClock()
    {
        QDateTime nyt(QDate(2026, 12, 24), QTime(9, 5));
        Alarm a{Clock([&] { return nyt; })};
        QCOMPARE(a.means(), Alarm::Means::Timer);
        a.ringAt(nyt.addSecs(40 * 60));
        QVERIFY(a.remaining() > 40min - 1s && a.remaining() <= 40min);
        a.ringAt(nyt.addSecs(3 * 3600));
        QVERIFY(a.remaining() > 1h - 1s && a.remaining() <= 1h);
        QSignalSpy soi(&a, &Alarm::rings);
        a.ringAt(nyt.addSecs(-60));
        QVERIFY(soi.wait(1000));
        QVERIFY(!a.isActive());
    }
};

TOOLKIT_TEST(AlarmTests);

#include "test_alarm.moc"
