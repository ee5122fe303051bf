// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a measured start: the first paint of a window that shows what
// is measured. The clock stops once that paint has finished (a zero timer
// after it runs when the frame is done) and the process prints
// "paint <CLOCK_MONOTONIC ns>"; unless told to stay, it then ends at once.
// The benchmark subtracts the moment it started the process.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

#include <unistd.h>

namespace bench
{

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline void report(const char* what, long long ns)
{
    std::printf("%s %lld\n", what, ns);
    std::fflush(stdout);
}

// With BENCH_SMAPS=FILE set, what is resident, mapping by mapping, goes to
// FILE (for finding where memory goes).
inline void dumpMappings()
{
    const char* dump = std::getenv("BENCH_SMAPS");
    if (!dump)
        return;
    FILE* in = std::fopen("/proc/self/smaps", "r");
    FILE* out = std::fopen(dump, "w");
    char buf[4096];
    std::size_t n;
    while (in && out && (n = std::fread(buf, 1, sizeof buf, in)) > 0)
        std::fwrite(buf, 1, n, out);
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
}

// Prints "code <KiB>": how much of the executable's own code is resident, the
// pages a start ran and those the kernel mapped around them. The functions a
// start runs lie together at the front of the code; this grows when new ones
// lie elsewhere (scripts/start-order renews their list).
inline void reportCode()
{
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    FILE* in = std::fopen("/proc/self/smaps", "r");
    if (len <= 0 || !in) {
        if (in)
            std::fclose(in);
        return;
    }
    self[len] = '\0';
    char line[4352];
    bool code = false;
    long kib = 0;
    while (std::fgets(line, sizeof line, in)) {
        char perms[8], path[4096];
        long rss = 0;
        const int fields = std::sscanf(line, "%*x-%*x %7s %*x %*s %*u %4095s", perms, path);
        if (fields >= 1)
            code = fields == 2 && perms[2] == 'x' && std::strcmp(path, self) == 0;
        else if (code && std::sscanf(line, "Rss: %ld kB", &rss) == 1)
            kib += rss;
    }
    std::fclose(in);
    std::printf("code %ld\n", kib);
    std::fflush(stdout);
}

class FirstPaint : public QObject
{
public:
    // ready tells whether the window shows what is measured; paints before
    // that do not count.
    explicit FirstPaint(QWidget* window, std::function<bool()> ready = {}, bool stay = false)
        : m_window(window), m_ready(std::move(ready)), m_stay(stay)
    {
        qApp->installEventFilter(this);
    }

    long long paintedAt() const { return m_painted; }
    // From now on the process ends once the paint has been reported.
    void endAfterPaint()
    {
        m_stay = false;
        if (m_painted) {
            dumpMappings();
            reportCode();
            std::_Exit(0);
        }
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!m_seen && e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_window && (!m_ready || m_ready())) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                m_painted = monotonicNs();
                report("paint", m_painted);
                if (!m_stay) {
                    dumpMappings();
                    reportCode();
                    std::_Exit(0);
                }
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<bool()> m_ready;
    bool m_stay;
    bool m_seen = false;
    long long m_painted = 0;
};

} // namespace bench
