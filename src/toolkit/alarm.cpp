// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/alarm.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#if defined(__linux__) && __has_include(<sys/timerfd.h>)
#include <sys/timerfd.h>
#include <unistd.h>
#define VIIKKARI_TIMERFD 1
#endif

namespace toolkit
{

namespace
{

constexpr qint64 pisinMs = std::chrono::duration_cast<std::chrono::milliseconds>(Alarm::longestSleep).count();

} // namespace

Alarm::Alarm(Clock clock, QObject* parent, Reader reader)
    : QObject(parent), m_clock(std::move(clock)), m_reader(std::move(reader))
{
#ifdef VIIKKARI_TIMERFD
    if (!m_clock.isSystem())
        return;
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readExpiry(); });
#endif
}

Alarm::~Alarm()
{
#ifdef VIIKKARI_TIMERFD
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

void Alarm::ringAt(const QDateTime& moment)
{
#ifdef VIIKKARI_TIMERFD
    if (m_fd >= 0) {
        // The system's time since the epoch is no reading of the local
        // time: it asks nothing of the time zone.
        const qint64 nyt = QDateTime::currentMSecsSinceEpoch();
        qint64 at = moment.isValid() ? moment.toMSecsSinceEpoch() : nyt;
        at = std::max<qint64>(std::min(at, nyt + pisinMs), 1); // a zero time would disarm it
        itimerspec its{};
        its.it_value.tv_sec = static_cast<time_t>(at / 1000);
        its.it_value.tv_nsec = static_cast<long>(at % 1000) * 1000000L;
        if (timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &its, nullptr) == 0) {
            m_armed = true;
            return;
        }
        // A kernel without the cancelling on a set clock: the minute timer.
        delete m_notifier;
        m_notifier = nullptr;
        ::close(m_fd);
        m_fd = -1;
    }
#endif
    ringAtByTimer(moment);
}

void Alarm::ringAtByTimer(const QDateTime& moment)
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        // Precise: a coarse timer of a minute may wake up to three seconds
        // early, before the minute has turned, and then once more.
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, [this] {
            m_armed = false;
            emit rings();
        });
    }
    const QDateTime nyt = m_clock.now();
    qint64 ms = std::clamp<qint64>(moment.isValid() ? nyt.msecsTo(moment) : 0, 0, pisinMs);
    if (m_clock.isSystem()) {
        // This timer counts elapsed time and cannot see the clock set: it
        // wakes just after each minute turns, at the latest.
        const QTime t = nyt.time();
        ms = std::min<qint64>(ms, 60000 - (t.second() * 1000 + t.msec())) + 50;
    }
    m_timer->start(static_cast<int>(ms));
    m_armed = true;
}

void Alarm::stop()
{
    m_armed = false;
    if (m_timer)
        m_timer->stop();
#ifdef VIIKKARI_TIMERFD
    if (m_fd >= 0) {
        const itimerspec pois{};
        timerfd_settime(m_fd, 0, &pois, nullptr);
    }
#endif
}

std::chrono::milliseconds Alarm::remaining() const
{
    if (!m_armed)
        return std::chrono::milliseconds(0);
#ifdef VIIKKARI_TIMERFD
    if (m_fd >= 0) {
        itimerspec its{};
        if (timerfd_gettime(m_fd, &its) != 0)
            return std::chrono::milliseconds(0);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(its.it_value.tv_sec) +
                                                                     std::chrono::nanoseconds(its.it_value.tv_nsec));
    }
#endif
    return std::chrono::milliseconds(m_timer ? std::max(m_timer->remainingTime(), 0) : 0);
}

Alarm::Means Alarm::means() const
{
    return m_fd >= 0 ? Means::RealTimeClock : Means::Timer;
}

void Alarm::readExpiry()
{
#ifdef VIIKKARI_TIMERFD
    std::uint64_t kerrat = 0;
    const long luettu = m_reader ? m_reader(m_fd, &kerrat, sizeof kerrat) : ::read(m_fd, &kerrat, sizeof kerrat);
    if (luettu == static_cast<long>(sizeof kerrat)) {
        m_armed = false;
        emit rings();
        return;
    }
    const int virhe = luettu < 0 ? errno : 0;
    if (virhe == EAGAIN || virhe == EINTR)
        return; // nothing to read after all
    if (virhe == ECANCELED) {
        // The clock was set: every moment may be elsewhere now. Disarmed
        // here, the old moment does not ring later; the owner sets the next.
        stop();
        emit rings();
        return;
    }
    // A read that cannot be made sense of leaves the timer readable: the
    // minute timer takes over rather than a loop of wake-ups.
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    m_armed = false;
    emit rings();
#endif
}

} // namespace toolkit
