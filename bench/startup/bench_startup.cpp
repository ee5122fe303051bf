// SPDX-License-Identifier: GPL-3.0-or-later
// From process start to the A week on screen and to the end of the start-up's
// maintenance, against two baselines measured in the same run: a bare Qt
// program that shows one empty window of the same size, and the text floor,
// the same window holding a QTableWidget of 14 x 6 texts; and the peak memory
// of each. The maintenance is set against the SQLite floor of the same work
// on the same file: the longer of a raw quick_check and a raw VACUUM INTO
// followed by one fsync of the copy.
//
//   bench_startup [--runs N] [--sizes 10,1000,10000,50000] [--dir FOLDER] [--phases] [--also PROBE]
//
// --also takes turns with another build's probe (bench_startup_probe of an
// earlier commit, say) on the clean start at the first size, for a before
// and after in one run.
//
// --phases also prints when each phase of the start ended (the probes report
// them when BENCH_PHASES is set): the process reaching main, QApplication
// made, the translation loaded, the main window made, the start-up (load())
// done.
//
// The programs are separate processes started the same way: the clock starts
// just before posix_spawn; the child reports, as CLOCK_MONOTONIC times, the
// end of the first paint that shows the week (the baselines: their first
// paint) and, for the program, the end of the start-up with its maintenance.
// Peak memory is the child's ru_maxrss from wait4. Every run of the program
// starts from a fresh copy of a folder left as after a closed session
// (vuoro.mdb in WAL mode, an older vuoro.bak beside it), so each run rotates
// and compacts the same data. The raw SQLite figures are taken in this
// process on such a fresh copy too. The configurations take turns, in an
// order that rotates each round, after one round of warming up; each figure
// is the median of the runs. The program's own code resident at its end
// (the probe's "code <KiB>", read from smaps once the clock has stopped) is
// printed as well: it grows when functions a start runs lie outside the
// list the linker lays out together (scripts/start-order).
//
// The start after an unclean end is measured too: the same folder with a
// log beside vuoro.mdb, as a session killed after saving a few edits leaves
// it (vuoro.mdb-wal holding them, never checkpointed); its week painted is
// set against the clean start's at the same size.
//
// The window system is whatever QT_QPA_PLATFORM says (offscreen when unset);
// bench/startup/run.sh runs it under offscreen and under Xvfb.
#include "kanta.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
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

namespace
{

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Run {
    double ms = 0;     // the week painted
    double doneMs = 0; // the start-up done, maintenance included (the program only)
    double peakMiB = 0;
    double codeKiB = 0;                   // the executable's own code resident at the end
    int width = 0, height = 0;            // the program's window
    std::map<std::string, double> phases; // ms from the start
};

// Starts a program, reads its "paint <ns>" (and "done <ns>", "code <KiB>") lines and waits for it.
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
    long long paint = 0, done = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string line = text.substr(pos, end - pos);
        char name[64];
        long long ns = 0;
        if (std::sscanf(line.c_str(), "phase %63s %lld", name, &ns) == 2)
            r.phases[name] = static_cast<double>(ns - t0) / 1e6;
        else if (std::sscanf(line.c_str(), "paint %lld", &ns) == 1)
            paint = ns;
        else if (std::sscanf(line.c_str(), "done %lld", &ns) == 1)
            done = ns;
        else if (std::sscanf(line.c_str(), "code %lf", &r.codeKiB) != 1)
            std::sscanf(line.c_str(), "size %d %d", &r.width, &r.height);
        pos = end + 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || paint == 0)
        throw std::runtime_error(argv[0] + " failed (status " + std::to_string(status) + "): " + text);
    r.ms = static_cast<double>(paint - t0) / 1e6;
    r.doneMs = done ? static_cast<double>(done - t0) / 1e6 : 0;
    r.peakMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;
    return r;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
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

// A session that saved the last user's A week and was killed before any
// checkpoint: the copy of clean at path, its edits only in path-wal.
void makeUnclean(const fs::path& clean, const fs::path& path)
{
    fs::remove(path);
    fs::remove(path.string() + "-wal");
    fs::remove(path.string() + "-shm");
    fs::copy_file(clean, path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    int off = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &off);
    benchkanta::exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
    for (int t = 1; t <= 14; ++t)
        benchkanta::exec(db, "UPDATE tunnit SET Keskiviikko = 'Muutettu " + std::to_string(t) +
                                 "' WHERE viikko = 1 AND tunti = " + std::to_string(t) +
                                 " AND kid = (SELECT viimkäyttäjä FROM Asetus)");
    sqlite3_close(db);
    fs::remove(path.string() + "-shm");
    if (!fs::exists(path.string() + "-wal"))
        throw std::runtime_error("no log beside " + path.string());
}

// The SQLite floor of the maintenance, each from opening the file to closing it.
double rawQuickCheck(const fs::path& db)
{
    const long long t0 = monotonicNs();
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
    // As the program asks for it: the structure of pages and records, not
    // the CHECK constraints row by row.
    benchkanta::exec(c, "PRAGMA ignore_check_constraints = ON");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c, "PRAGMA quick_check", -1, &s, nullptr);
    const bool ok = sqlite3_step(s) == SQLITE_ROW &&
                    std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
    sqlite3_finalize(s);
    sqlite3_close(c);
    if (!ok)
        throw std::runtime_error("quick_check failed");
    return static_cast<double>(monotonicNs() - t0) / 1e6;
}

double rawVacuumInto(const fs::path& db, const fs::path& copy)
{
    fs::remove(copy);
    const long long t0 = monotonicNs();
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
    benchkanta::exec(c, "PRAGMA synchronous = OFF");
    benchkanta::exec(c, "VACUUM INTO '" + copy.string() + "'");
    sqlite3_close(c);
    syncFile(copy);
    const double ms = static_cast<double>(monotonicNs() - t0) / 1e6;
    fs::remove(copy);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 9;
    bool phases = false;
    std::string also;
    std::vector<int> sizes{10, 1000, 10000, 50000};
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
        else if (a == "--also")
            also = argv[i + 1];
        else if (a == "--sizes") {
            sizes.clear();
            std::string s = argv[i + 1];
            for (std::size_t p = 0; p < s.size();) {
                const std::size_t q = s.find(',', p);
                sizes.push_back(std::atoi(s.substr(p, q - p).c_str()));
                p = q == std::string::npos ? s.size() : q + 1;
            }
        } else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--sizes 10,1000,10000,50000] [--dir FOLDER] [--phases] "
                         "[--also PROBE]\n",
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
            makeUnclean(t / "vuoro.mdb", t / "kaatui.mdb");
        }
        auto prepare = [&](int n, bool unclean = false) {
            // Everything but the pictures and the help goes: the database
            // files, the dated backups, a lock.
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().filename() != "kuvat" && e.path().filename() != "viikkari.hlp")
                    fs::remove_all(e.path());
            const fs::path t = work / ("pohja" + std::to_string(n));
            fs::copy_file(t / (unclean ? "kaatui.mdb" : "vuoro.mdb"), folder / "vuoro.mdb");
            fs::copy_file(t / "vuoro.bak", folder / "vuoro.bak");
            if (unclean)
                fs::copy_file(t / "kaatui.mdb-wal", folder / "vuoro.mdb-wal");
            // On disk before the start, as a previous session leaves them:
            // the start's own syncs must not pay for this copy.
            for (const char* f : {"vuoro.mdb", "vuoro.bak", ""})
                syncFile(folder / f);
            if (unclean)
                syncFile(folder / "vuoro.mdb-wal");
        };

        // The baselines' window has the size of the program's main window.
        prepare(sizes[0]);
        const Run first = spawnAndMeasure({VIIKKARI_PROBE, folder.string()});
        const std::string w = std::to_string(first.width), h = std::to_string(first.height);

        // Configuration 0 is the bare window, 1 the text floor, then one per
        // size for the program, one per size for raw SQLite and one per size
        // for the program after an unclean end; the last one is the other
        // build's probe, when there is one.
        const int sizeCount = static_cast<int>(sizes.size());
        const int alsoConfig = 2 + 3 * sizeCount;
        const int configs = alsoConfig + (also.empty() ? 0 : 1);
        std::map<int, std::vector<Run>> results;
        std::map<int, std::vector<double>> rawCheck, rawCopy;
        for (int round = 0; round <= runs; ++round) {
            for (int k = 0; k < configs; ++k) {
                const int c = (k + round) % configs;
                if (c == alsoConfig) {
                    prepare(sizes[0]);
                    const Run r = spawnAndMeasure({also, folder.string()});
                    if (round > 0)
                        results[c].push_back(r);
                    continue;
                }
                if (c >= 2 + 2 * sizeCount) {
                    prepare(sizes[c - 2 - 2 * sizeCount], true);
                    const Run r = spawnAndMeasure({VIIKKARI_PROBE, folder.string()});
                    if (fs::exists(folder / "vuoro.mdb-shm") && !fs::exists(folder / "vuoro.mdb-wal"))
                        throw std::runtime_error("the unclean start left the log's index alone");
                    if (round > 0)
                        results[c].push_back(r);
                    continue;
                }
                if (c >= 2 + sizeCount) {
                    const int i = c - 2 - sizeCount;
                    prepare(sizes[i]);
                    const double q = rawQuickCheck(folder / "vuoro.mdb");
                    const double v = rawVacuumInto(folder / "vuoro.mdb", folder / ".vuoro.raw");
                    if (round > 0) {
                        rawCheck[i].push_back(q);
                        rawCopy[i].push_back(v);
                    }
                    continue;
                }
                Run r;
                if (c == 0) {
                    r = spawnAndMeasure({VIIKKARI_BARE, w, h});
                } else if (c == 1) {
                    r = spawnAndMeasure({VIIKKARI_FLOOR, w, h});
                } else {
                    prepare(sizes[c - 2]);
                    r = spawnAndMeasure({VIIKKARI_PROBE, folder.string()});
                }
                if (round > 0)
                    results[c].push_back(r);
            }
        }
        auto med = [&](int c, double Run::*field) {
            std::vector<double> v;
            for (const Run& r : results[c])
                v.push_back(r.*field);
            return median(v);
        };
        const double bareMs = med(0, &Run::ms), bareMiB = med(0, &Run::peakMiB);
        const double floorMs = med(1, &Run::ms), floorMiB = med(1, &Run::peakMiB);
        std::printf("Start-up, platform %s, median of %d runs; ms from process start\n", std::getenv("QT_QPA_PLATFORM"),
                    runs);
        std::printf("baselines in a window of %s x %s: bare window %.1f ms %.1f MiB; text floor (14 x 6 "
                    "QTableWidget) %.1f ms %.1f MiB\n",
                    w.c_str(), h.c_str(), bareMs, bareMiB, floorMs, floorMiB);
        std::printf("%7s | %7s %6s %6s %5s | %7s %7s %6s %6s %6s %6s %5s | %6s %6s %5s\n", "users", "week", "/bare",
                    "/floor", "<=1.2", "done", "maint", "qchk", "vacuum", "floor", "ratio", "<=1.1", "MiB", "/floor",
                    "<=1.15");
        bool met = true;
        for (int i = 0; i < sizeCount; ++i) {
            const int c = 2 + i;
            const double ms = med(c, &Run::ms);
            const double done = med(c, &Run::doneMs);
            std::vector<double> durations;
            for (const Run& r : results[c])
                durations.push_back(r.doneMs - r.ms);
            const double maint = median(durations);
            const double q = median(rawCheck[i]);
            const double v = median(rawCopy[i]);
            const double sqliteFloor = std::max(q, v);
            const double mib = med(c, &Run::peakMiB);
            const bool weekOk = ms / floorMs <= 1.2;
            const bool maintOk = maint / sqliteFloor <= 1.1;
            const bool memOk = mib / floorMiB <= 1.15;
            met = met && weekOk && maintOk && memOk;
            std::printf("%7d | %7.1f %6.2f %6.2f %5s | %7.1f %7.1f %6.1f %6.1f %6.1f %6.2f %5s | %6.1f %6.2f %5s\n",
                        sizes[i], ms, ms / bareMs, ms / floorMs, weekOk ? "ok" : "MISS", done, maint, q, v, sqliteFloor,
                        maint / sqliteFloor, maintOk ? "ok" : "MISS", mib, mib / floorMiB, memOk ? "ok" : "MISS");
        }
        std::printf("the program's own code resident at the end, KiB:");
        for (int i = 0; i < sizeCount; ++i)
            std::printf(" %.0f (%d users)", med(2 + i, &Run::codeKiB), sizes[i]);
        std::printf("\n");
        std::printf("week: to the A week painted; done: to the start-up's end; maint: done - week, the maintenance\n"
                    "after the paint; qchk, vacuum: raw quick_check, raw VACUUM INTO + fsync of the copy;\n"
                    "floor: the longer of the two\n");
        std::printf("\nAfter an unclean end (a log of 14 saves beside vuoro.mdb), against the clean start\n");
        std::printf("%7s | %7s %7s %6s %5s | %7s %7s\n", "users", "week", "clean", "ratio", "<=1.1", "done", "clean");
        for (int i = 0; i < sizeCount; ++i) {
            const int u = 2 + 2 * sizeCount + i;
            const double ms = med(u, &Run::ms);
            const double clean = med(2 + i, &Run::ms);
            const bool ok = ms / clean <= 1.1;
            met = met && ok;
            std::printf("%7d | %7.1f %7.1f %6.2f %5s | %7.1f %7.1f\n", sizes[i], ms, clean, ms / clean,
                        ok ? "ok" : "MISS", med(u, &Run::doneMs), med(2 + i, &Run::doneMs));
        }
        if (!also.empty()) {
            const double ms = med(alsoConfig, &Run::ms);
            const double mib = med(alsoConfig, &Run::peakMiB);
            // An earlier build's probe may not say it.
            const double code = med(alsoConfig, &Run::codeKiB);
            const std::string alsoCode = code > 0 ? std::to_string(std::lround(code)) : "-";
            std::printf("\nThe other build (%s) at %d users: week %.1f ms (%.2f x this build's), done %.1f ms, peak "
                        "%.1f MiB (%.2f x the floor; this build %.2f x), code resident %s KiB (this build %.0f)\n",
                        also.c_str(), sizes[0], ms, ms / med(2, &Run::ms), med(alsoConfig, &Run::doneMs), mib,
                        mib / floorMiB, med(2, &Run::peakMiB) / floorMiB, alsoCode.c_str(), med(2, &Run::codeKiB));
        }
        if (phases) {
            static const char* names[] = {"main", "application", "translation", "window", "load"};
            std::printf("\nWhen each phase ended, ms from the start (median)\n%8s", "users");
            for (const char* n : names)
                std::printf(" %12s", n);
            std::printf(" %12s\n", "paint");
            for (int c = 0; c < 2 + sizeCount; ++c) {
                if (c == 0)
                    std::printf("%8s", "bare");
                else if (c == 1)
                    std::printf("%8s", "floor");
                else
                    std::printf("%8d", sizes[c - 2]);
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
                std::printf(" %12.1f\n", med(c, &Run::ms));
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
