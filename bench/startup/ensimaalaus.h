// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a measured start: the first paint of a window after the point
// where the program has put its content in place. The clock stops once that
// paint has finished (a zero timer after it runs when the frame is done) and
// the process prints "paint <CLOCK_MONOTONIC ns>" and ends at once; the
// benchmark subtracts the moment it started the process.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!m_seen && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_window) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("paint %lld\n", monotonicNs());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

} // namespace bench
