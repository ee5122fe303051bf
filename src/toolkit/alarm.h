// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wake-up at a moment of the wall clock, for what changes with the time of
// day (the running lesson, today's column).
//
// With the system's clock on Linux it is a timer of the real-time clock
// (timerfd), armed for the moment itself: it rings there however the clock
// gets there, after a suspend too (a timer of elapsed time stops while the
// computer sleeps), and at once when the clock is set, by hand or by NTP, so
// that the owner looks again. Without it, a timer of elapsed time that wakes
// at least once a minute, as it cannot see the clock set. With a test's
// clock, a timer of elapsed time for the time to the moment by that clock.
//
// However far the moment, it rings within an hour: a change of the time
// zone moves every moment of the local clock and sets no clock, so nothing
// else tells of it.
#include "toolkit/clock.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <cstddef>
#include <functional>

class QSocketNotifier;
class QTimer;

namespace toolkit
{

class Alarm : public QObject
{
    Q_OBJECT
public:
    // How the real-time timer's expiry is read (::read); a test hands in one
    // that tells what the kernel can only be made to say by setting the
    // clock.
    using Reader = std::function<long(int fd, void* buffer, std::size_t size)>;

    static constexpr std::chrono::hours longestSleep{1};

    enum class Means { RealTimeClock, Timer };

    explicit Alarm(Clock clock, QObject* parent = nullptr, Reader reader = {});
    ~Alarm() override;

    // Rings at moment (at once for one already past) or sooner, as above.
    // Each call replaces the one before.
    void ringAt(const QDateTime& moment);
    void stop();
    bool isActive() const { return m_armed; }

    // Until it rings, as the timer it uses holds it (the kernel's or Qt's).
    std::chrono::milliseconds remaining() const;
    Means means() const;

signals:
    // The moment came, the clock was set, or the hour is up: the owner looks
    // at the clock and sets the next moment.
    void rings();

private:
    void readExpiry();
    void ringAtByTimer(const QDateTime& moment);

    Clock m_clock;
    Reader m_reader;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_timer = nullptr;
    bool m_armed = false;
};

} // namespace toolkit
