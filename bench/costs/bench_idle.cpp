// SPDX-License-Identifier: GPL-3.0-or-later
// An idle program against a plain text window, side by side over the same
// time: the real program started on a folder of its own (a week on screen,
// the minute's clock running) and a Qt window holding a 14 x 6 text table.
// Once both are painted, each is watched for SECONDS: the system calls it
// makes and the threads it starts (strace -f -c attached to it), its CPU
// time and its context switches (from /proc).
//
//   bench_idle [--seconds 120] [--users 1000] [--settle 35] [--dir FOLDER]
//
// --settle is how long both have run, painted, before the watch begins.
//
// Needs strace; the window system is whatever QT_QPA_PLATFORM says
// (offscreen when unset).
#include "../startup/kanta.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace
{

struct Child {
    pid_t pid = 0;
    int out = -1;
};

Child start(const std::vector<std::string>& argv)
{
    int p[2];
    if (pipe(p) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, p[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, p[0]);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Child c;
    const int rc = posix_spawnp(&c.pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(p[1]);
    if (rc != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    c.out = p[0];
    return c;
}

// Waits for a line that starts with what.
void waitFor(const Child& c, const std::string& what)
{
    std::string text;
    char ch;
    while (read(c.out, &ch, 1) == 1) {
        if (ch == '\n') {
            if (text.rfind(what, 0) == 0)
                return;
            text.clear();
        } else {
            text += ch;
        }
    }
    throw std::runtime_error("the program ended before it said " + what);
}

struct Usage {
    double cpuMs = 0;
    std::map<std::string, long> switches; // by thread: an ended thread's count goes with it
    int threads = 0;
};

// The context switches of the threads that lived at both moments.
long switchesBetween(const Usage& a, const Usage& b)
{
    long n = 0;
    for (const auto& [tid, count] : b.switches)
        if (const auto was = a.switches.find(tid); was != a.switches.end())
            n += count - was->second;
    return n;
}

Usage usage(pid_t pid)
{
    Usage u;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream rest(s.substr(s.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string x; rest >> x;)
        f.push_back(x);
    // Fields from the state on: utime and stime are the 12th and 13th.
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    u.cpuMs = (std::stod(f.at(11)) + std::stod(f.at(12))) * tick;
    u.threads = std::stoi(f.at(17));
    // Context switches of every thread.
    for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream st(t.path() / "status");
        for (std::string line; std::getline(st, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                u.switches[t.path().filename().string()] += std::stol(line.substr(line.find(':') + 1));
    }
    return u;
}

// The names of the process's threads, with how many have each.
std::string threadNames(pid_t pid)
{
    std::map<std::string, int> names;
    for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream comm(t.path() / "comm");
        std::string name;
        std::getline(comm, name);
        ++names[name];
    }
    std::string out;
    for (const auto& [name, n] : names)
        out += (out.empty() ? "" : ", ") + name + (n > 1 ? " x" + std::to_string(n) : "");
    return out;
}

struct Calls {
    long total = 0;
    long threadsStarted = 0;
    std::map<std::string, long> bySyscall;
};

// strace -c's table: calls in the fourth column, the name in the last.
Calls readStrace(const std::string& file)
{
    Calls c;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::vector<std::string> w;
        for (std::string x; l >> x;)
            w.push_back(x);
        if (w.size() < 5 || !std::isdigit(static_cast<unsigned char>(w[0][0])))
            continue;
        const std::string name = w.back();
        if (name == "total")
            continue;
        const long calls = std::stol(w[3]);
        c.total += calls;
        c.bySyscall[name] += calls;
        if (name == "clone" || name == "clone3")
            c.threadsStarted += calls;
    }
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 120;
    int users = 1000;
    int settle = 35;
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds")
            seconds = std::atoi(argv[i + 1]);
        else if (a == "--users")
            users = std::atoi(argv[i + 1]);
        else if (a == "--settle")
            settle = std::atoi(argv[i + 1]);
        else if (a == "--dir")
            base = argv[i + 1];
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        std::string pattern = (base / "viikkari-idle-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        const fs::path work = pattern;
        // A portable program folder: the program with its data beside it.
        const fs::path folder = work / "Viikkari";
        fs::copy(VIIKKARI_PROGRAM_DIR, folder, fs::copy_options::recursive);
        for (const char* f : {"vuoro.mdb", "vuoro.bak", "vuoro.mdb-wal", "vuoro.mdb-shm"})
            fs::remove(folder / f);
        fs::remove_all(folder / "varmuuskopiot");
        benchkanta::tee((folder / "vuoro.mdb").string(), VIIKKARI_SCHEMA_FILE, users, false);

        Child program = start({(folder / "viikkari").string()});
        Child floor = start({VIIKKARI_IDLE_FLOOR});
        waitFor(floor, "ready");
        // The program has no line to say it is ready: its start-up, the
        // maintenance included, is over well within this; and the threads
        // Qt's thread pool started for the first paints (in both, a few) end
        // 30 s after their last work, so that their ending is not counted as
        // idle.
        std::this_thread::sleep_for(std::chrono::seconds(settle));
        const std::string traceProgram = (work / "ohjelma.strace").string();
        const std::string traceFloor = (work / "lattia.strace").string();
        const std::string programThreads = threadNames(program.pid), floorThreads = threadNames(floor.pid);
        const Usage p0 = usage(program.pid), f0 = usage(floor.pid);
        Child sp = start({"strace", "-f", "-c", "-o", traceProgram, "-p", std::to_string(program.pid)});
        Child sf = start({"strace", "-f", "-c", "-o", traceFloor, "-p", std::to_string(floor.pid)});
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const Usage p1 = usage(program.pid), f1 = usage(floor.pid);
        for (const Child& s : {sp, sf}) {
            kill(s.pid, SIGINT);
            waitpid(s.pid, nullptr, 0);
        }
        for (const Child& c : {program, floor}) {
            kill(c.pid, SIGTERM);
            waitpid(c.pid, nullptr, 0);
        }
        const Calls pc = readStrace(traceProgram), fc = readStrace(traceFloor);
        std::printf("Idle for %d s after %d s, platform %s, %d users; the program against a plain text window\n",
                    seconds, settle, std::getenv("QT_QPA_PLATFORM"), users);
        std::printf("%-26s %10s %10s %7s %s\n", "", "program", "floor", "ratio", "target");
        auto line = [](const char* what, double o, double f, const char* target, bool ok) {
            if (f > 0)
                std::printf("%-26s %10.1f %10.1f %7.2f %s %s\n", what, o, f, o / f, target, ok ? "ok" : "MISS");
            else
                std::printf("%-26s %10.1f %10.1f %7s %s %s\n", what, o, f, "-", target, ok ? "ok" : "MISS");
        };
        const auto d = [](long n) { return static_cast<double>(n); };
        if (fc.total > 0)
            line("system calls", d(pc.total), d(fc.total), "<=1.5", d(pc.total) <= 1.5 * d(fc.total));
        else // nothing to set a ratio against: what the program makes a minute
            std::printf("%-26s %10.1f %10.1f %7s (the floor makes none: %.1f a minute)\n", "system calls", d(pc.total),
                        0.0, "-", d(pc.total) * 60.0 / seconds);
        line("CPU ms", p1.cpuMs - p0.cpuMs, f1.cpuMs - f0.cpuMs, "<=1.5",
             p1.cpuMs - p0.cpuMs <= 1.5 * std::max(f1.cpuMs - f0.cpuMs, 10.0));
        line("context switches", d(switchesBetween(p0, p1)), d(switchesBetween(f0, f1)), "", true);
        line("threads started", d(pc.threadsStarted), d(fc.threadsStarted), "0", pc.threadsStarted == 0);
        std::printf("threads at the start: program %s; floor %s\n", programThreads.c_str(), floorThreads.c_str());
        std::printf("threads at the end: program %d, floor %d\n", p1.threads, f1.threads);
        std::printf("the program's calls:");
        for (const auto& [name, n] : pc.bySyscall)
            std::printf(" %s %ld", name.c_str(), n);
        std::printf("\nthe floor's calls:");
        for (const auto& [name, n] : fc.bySyscall)
            std::printf(" %s %ld", name.c_str(), n);
        std::printf("\n");
        fs::remove_all(work);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_idle: %s\n", e.what());
        return 2;
    }
}
