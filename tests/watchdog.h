// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ends the test program when a call does not return in time: a call that
// hangs (a read that waits for ever) fails the run instead of holding it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testutil
{

class Watchdog
{
public:
    Watchdog(std::string what, std::chrono::milliseconds limit) : m_what(std::move(what))
    {
        m_thread = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_done.wait_for(lock, limit, [this] { return m_returned; })) {
                std::fprintf(stderr, "FAIL! watchdog: %s did not return within %lld ms\n", m_what.c_str(),
                             static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_returned = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_returned = false;
    std::thread m_thread;
};

// One watch for many short calls in a row: each call is timed from
// start() to stop(), and a call that runs longer than the limit ends the
// test program, naming it. One thread watches them all, so that timing a
// call costs no more than a clock read.
class CallWatchdog
{
public:
    explicit CallWatchdog(std::chrono::milliseconds limit) : m_limit(limit)
    {
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_finished) {
                m_wake.wait_for(lock, std::chrono::milliseconds(20));
                const auto since = m_since.load();
                if (since != 0 && Clock::now().time_since_epoch().count() - since > Clock::duration(m_limit).count()) {
                    std::fprintf(stderr, "FAIL! watchdog: %s (%d, %d, %d) did not return within %lld ms\n",
                                 m_what.load(), m_a.load(), m_b.load(), m_c.load(),
                                 static_cast<long long>(m_limit.count()));
                    std::fflush(stderr);
                    std::_Exit(3);
                }
            }
        });
    }
    ~CallWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    CallWatchdog(const CallWatchdog&) = delete;
    CallWatchdog& operator=(const CallWatchdog&) = delete;

    // The call is named by a text that outlives it and three numbers.
    void start(const char* what, int a = 0, int b = 0, int c = 0)
    {
        m_what = what;
        m_a = a;
        m_b = b;
        m_c = c;
        m_since = Clock::now().time_since_epoch().count();
    }
    void stop() { m_since = 0; }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds m_limit;
    std::atomic<Clock::rep> m_since{0};
    std::atomic<const char*> m_what{""};
    std::atomic<int> m_a{0}, m_b{0}, m_c{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace testutil
