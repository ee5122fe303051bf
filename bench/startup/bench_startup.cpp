// SPDX-License-Identifier: GPL-3.0-or-later
// From process start to the A week on screen, against a bare Qt program that
// shows one empty window of the same size; and the peak memory of both.
//
//   bench_startup [--runs N] [--sizes 10,1000,10000] [--dir FOLDER] [--phases]
//
// --phases also prints when each phase of the start ended (the probes report
// them when BENCH_PHASES is set): the process reaching main, QApplication
// made, the translation loaded, the main window made, the start-up (load())
// done, and the paint.
//
// Both are separate processes started the same way: the clock starts just
// before posix_spawn and stops at the end of the first paint of the window
// (the program's: the first paint after its start-up has shown the week),
// which the child reports as a CLOCK_MONOTONIC time. Peak memory is the
// child's ru_maxrss from wait4. Every run of the program starts from a fresh
// copy of a folder left as after a closed session (vuoro.mdb in WAL mode, an
// older vuoro.bak beside it), so each run rotates and compacts the same data.
// The configurations take turns, in an order that rotates each round, after
// one round of warming up; each figure is the median of the runs.
//
// The window system is whatever QT_QPA_PLATFORM says (offscreen when unset);
// bench/startup/run.sh runs it under offscreen and under Xvfb.
#include "kanta.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Run {
    double ms;
    double peakMiB;
    std::map<std::string, double> phases; // ms from the start
};

// Starts the program, reads its "paint <ns>" line and waits for it.
Run spawnAndMeasure(const std::vector<std::string>& argv)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const long long t0 = monotonicNs();
    const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    Run r{};
    long long paint = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string line = text.substr(pos, end - pos);
        char name[64];
        long long ns = 0;
        if (std::sscanf(line.c_str(), "phase %63s %lld", name, &ns) == 2)
            r.phases[name] = static_cast<double>(ns - t0) / 1e6;
        else
            std::sscanf(line.c_str(), "paint %lld", &paint);
        pos = end + 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || paint == 0)
        throw std::runtime_error(argv[0] + " failed (status " + std::to_string(status) + "): " + text);
    r.ms = static_cast<double>(paint - t0) / 1e6;
    r.peakMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void syncFile(const fs::path& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0 || fsync(fd) != 0)
        throw std::runtime_error("cannot sync " + path.string());
    close(fd);
}

void setWal(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    benchkanta::exec(db, "PRAGMA journal_mode=WAL");
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 9;
    bool phases = false;
    std::vector<int> sizes{10, 1000, 10000};
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--phases") {
            phases = true;
            setenv("BENCH_PHASES", "1", 1);
            --i;
        } else if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", a.c_str());
            return 64;
        } else if (a == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (a == "--dir")
            base = argv[i + 1];
        else if (a == "--sizes") {
            sizes.clear();
            std::string s = argv[i + 1];
            for (std::size_t p = 0; p < s.size();) {
                const std::size_t q = s.find(',', p);
                sizes.push_back(std::atoi(s.substr(p, q - p).c_str()));
                p = q == std::string::npos ? s.size() : q + 1;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--sizes 10,1000,10000] [--dir FOLDER] [--phases]\n",
                         argv[0]);
            return 64;
        }
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        std::string pattern = (base / "viikkari-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
        const fs::path work = pattern;
        const fs::path program = VIIKKARI_PROGRAM_DIR;
        const fs::path folder = work / "Viikkari";
        fs::create_directories(folder);
        fs::copy(program / "kuvat", folder / "kuvat", fs::copy_options::recursive);
        fs::copy_file(program / "viikkari.hlp", folder / "viikkari.hlp");
        for (int n : sizes) {
            const fs::path t = work / ("pohja" + std::to_string(n));
            fs::create_directories(t);
            benchkanta::tee((t / "vuoro.mdb").string(), VIIKKARI_SCHEMA_FILE, n, true);
            setWal((t / "vuoro.mdb").string());
            fs::copy_file(t / "vuoro.mdb", t / "vuoro.bak");
        }
        auto prepare = [&](int n) {
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().filename().string().rfind("vuoro.", 0) == 0 ||
                    e.path().filename().string().rfind(".vuoro", 0) == 0)
                    fs::remove(e.path());
            const fs::path t = work / ("pohja" + std::to_string(n));
            fs::copy_file(t / "vuoro.mdb", folder / "vuoro.mdb");
            fs::copy_file(t / "vuoro.bak", folder / "vuoro.bak");
            // On disk before the start, as a previous session leaves them:
            // the start's own syncs must not pay for this copy.
            for (const char* f : {"vuoro.mdb", "vuoro.bak", ""})
                syncFile(folder / f);
        };

        // Configuration 0 is the bare window, then one per size.
        const int configs = static_cast<int>(sizes.size()) + 1;
        std::map<int, std::vector<Run>> results;
        for (int round = 0; round <= runs; ++round) {
            for (int k = 0; k < configs; ++k) {
                const int c = (k + round) % configs;
                Run r;
                if (c == 0) {
                    r = spawnAndMeasure({VIIKKARI_BARE});
                } else {
                    prepare(sizes[c - 1]);
                    r = spawnAndMeasure({VIIKKARI_PROBE, folder.string()});
                }
                if (round > 0)
                    results[c].push_back(r);
            }
        }
        auto med = [&](int c, bool memory) {
            std::vector<double> v;
            for (const Run& r : results[c])
                v.push_back(memory ? r.peakMiB : r.ms);
            return median(v);
        };
        const double bareMs = med(0, false);
        const double bareMiB = med(0, true);
        std::printf("Start-up to the A week on screen, platform %s, median of %d runs\n", std::getenv("QT_QPA_PLATFORM"),
                    runs);
        std::printf("%8s %10s %12s %7s %8s | %10s %12s %7s %8s\n", "users", "ours ms", "baseline ms", "ratio",
                    "target", "ours MiB", "baseline MiB", "ratio", "target");
        bool met = true;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const int n = sizes[i];
            const double ms = med(static_cast<int>(i) + 1, false);
            const double mib = med(static_cast<int>(i) + 1, true);
            const double target = n <= 1000 ? 1.2 : 3.0;
            const bool timeOk = n < 1000 || ms / bareMs <= target;
            const bool memOk = mib / bareMiB <= 1.3;
            met = met && timeOk && memOk;
            std::printf("%8d %10.1f %12.1f %7.2f %8s | %10.1f %12.1f %7.2f %8s\n", n, ms, bareMs, ms / bareMs,
                        n < 1000 ? "-" : (timeOk ? (n == 1000 ? "<=1.2 ok" : "<=3 ok") : "MISSED"), mib, bareMiB,
                        mib / bareMiB, memOk ? "<=1.3 ok" : "MISSED");
        }
        if (phases) {
            static const char* names[] = {"main", "application", "translation", "window", "load"};
            std::printf("\nWhen each phase ended, ms from the start (median)\n%8s", "users");
            for (const char* n : names)
                std::printf(" %12s", n);
            std::printf(" %12s\n", "paint");
            for (int c = 0; c < configs; ++c) {
                if (c == 0)
                    std::printf("%8s", "bare");
                else
                    std::printf("%8d", sizes[c - 1]);
                for (const char* n : names) {
                    std::vector<double> v;
                    for (const Run& r : results[c])
                        if (r.phases.count(n))
                            v.push_back(r.phases.at(n));
                    if (v.empty())
                        std::printf(" %12s", "-");
                    else
                        std::printf(" %12.1f", median(v));
                }
                std::printf(" %12.1f\n", med(c, false));
            }
        }
        fs::remove_all(work);
        std::printf("targets %s\n", met ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 2;
    }
}
