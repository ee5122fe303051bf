// SPDX-License-Identifier: GPL-3.0-or-later
// The store seam measured against raw SQLite doing the same work.
//
//   bench_store [--reps N] [--lookups N] [--only compaction|lookups]
//               [--dir FOLDER] [--schema schema.sql]
//
// 1. Compaction: Workspace::compact of a database file to a new destination,
//    against VACUUM INTO followed by fsync of the output, and against a plain
//    copy (read, write, fsync), for 10, 1,000 and 10,000 users with both
//    weeks each.
// 2. Lookups at 10,000 users: a user by kid through the PrimaryKey index and
//    a week by kid and week through kidviikko, seek plus field reads on one
//    table recordset, against one prepared SELECT bound and stepped per
//    lookup.
//
// Every figure is the median of the repetitions; the methods run in turn,
// in an order that rotates from one repetition to the next, so that each
// meets the page cache in the same state. Run it in a Release build.
#include "store/engine.h"
#include "store/viikko.h"

#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// Each failure in this file's own helpers leaves as an exception, which main prints before it ends
// with status 1. As this never returns, callers go on after it without a return of their own.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// Done and row pass as well as OK, so the same check serves both a prepare and a step. Without a
// connection there is no message to ask for, and the text is made from the code alone.
void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// The text may hold several statements, as the schema does; SQLite runs them in turn and stops at
// the first that fails.
void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The message is copied before its buffer is freed, and SQLite may leave it null, in which
        // case the code's general text stands in. Below, only the first 60 bytes of the SQL are
        // quoted, since the text can be a whole schema.
        const std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        fail(sql.substr(0, 60) + ": " + msg);
    }
}

// The caller owns the statement and must finalize it before closing the connection. The SQL
// doubles as the label of a failed prepare.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr), sql);
    return s;
}

// The default flags do not create a file, so a missing database is an error unless the caller adds
// SQLITE_OPEN_CREATE, as makeFixture does. The caller closes the connection.
sqlite3* openRaw(const std::string& path, int flags = SQLITE_OPEN_READWRITE)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a connection that has to be released; closing a null
        // one does nothing.
        sqlite3_close(db);
        fail("open " + path + ": " + sqlite3_errstr(rc));
    }
    return db;
}

// The side files go too, because a journal or log left by an earlier run could be taken as
// belonging to a new database of the same name. A file that is not there is no error: the results
// of unlink are not looked at.
void removeDb(const std::string& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((path + suffix).c_str());
}

void fsyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0 || ::fsync(fd) != 0)
        fail("fsync " + path + ": " + std::strerror(errno));
    ::close(fd);
}

// Takes its own copy to sort, so the caller's order stays. Nine values give v[4], four give the
// mean of v[1] and v[2]. The list must not be empty; run keeps the repetitions at 1 or more for
// this.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---------------------------------------------------------------------------
// Fixtures: the program's schema filled with raw inserts in one transaction.

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    // A failed open leaves the stream in its failed state, and the copy above does not clear it,
    // so one test here is enough. An empty file passes and gives an empty text.
    if (!in)
        fail("cannot read " + path);
    return ss.str();
}

// Users 1..users, each with weeks 1 and 2 of 14 lessons; roughly a third of
// the day cells hold a short text. Names are ASCII, so that a name's length
// is the same in characters and in bytes for the cross-check below.
void makeFixture(const std::string& path, int users, const std::string& schema)
{
    removeDb(path);
    sqlite3* db = openRaw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    exec(db, schema);
    // The synchronous setting has to come before BEGIN, as SQLite does not change it inside a
    // transaction. One transaction spares a commit for each row: 10,000 users make 10,000 x 2 x 14
    // = 280,000 lessons.
    exec(db, "PRAGMA synchronous = OFF; BEGIN");
    sqlite3_stmt* u = prepare(db, "INSERT INTO \"käyttäjä\" (kid, nimi, taustaid) VALUES (?, ?, ?)");
    sqlite3_stmt* t = prepare(db, "INSERT INTO tunnit (kid, viikko, tunti, klo, Maanantai, Tiistai, Keskiviikko, "
                                  "Torstai, Perjantai) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const char* const subjects[] = {"Matematiikka", "Ruotsi",      "Fysiikka 2",  "Historia",  "Liikunta",
                                           "Kemia",        "Englanti B1", "Ohjelmointi", "Kuvataide", "Uskonto"};
    // The fixed seed gives the same cells on each run with the same standard library, so figures
    // from different runs are about the same data.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> cell(0, 29);
    for (int kid = 1; kid <= users; ++kid) {
        const std::string name = "Opettaja " + std::to_string(kid);
        sqlite3_bind_int(u, 1, kid);
        sqlite3_bind_text(u, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        // Gives 1 to 7 in turn: kid 6 gets 7 and kid 7 gets 1. The user lookups add this number to
        // their sum.
        sqlite3_bind_int(u, 3, 1 + kid % 7);
        check(db, sqlite3_step(u), "insert user");
        sqlite3_reset(u);
        for (int week = 1; week <= 2; ++week) {
            for (int lesson = 1; lesson <= 14; ++lesson) {
                // Room for eight characters and the closing zero: lesson 1 is "07:00:00" and
                // lesson 14 is "20:00:00".
                char klo[9];
                std::snprintf(klo, sizeof klo, "%02d:00:00", lesson + 6);
                sqlite3_bind_int(t, 1, kid);
                sqlite3_bind_int(t, 2, week);
                sqlite3_bind_int(t, 3, lesson);
                // SQLite copies the text because klo is gone after this round. The subjects below
                // are static and can be bound without a copy.
                sqlite3_bind_text(t, 4, klo, -1, SQLITE_TRANSIENT);
                for (int day = 0; day < 5; ++day) {
                    // Of the 30 equally likely values, 0 to 9 pick a subject and the rest leave
                    // the cell null. The null must be bound explicitly, since a reset keeps the
                    // bindings and the last lesson's text would otherwise stay.
                    const int r = cell(rng);
                    if (r < 10)
                        sqlite3_bind_text(t, 5 + day, subjects[r], -1, SQLITE_STATIC);
                    else
                        sqlite3_bind_null(t, 5 + day);
                }
                check(db, sqlite3_step(t), "insert lesson");
                sqlite3_reset(t);
            }
        }
    }
    sqlite3_finalize(u);
    sqlite3_finalize(t);
    exec(db, "INSERT INTO \"Asetus\" (\"viimkäyttäjä\") VALUES (1)");
    exec(db, "COMMIT");
    // Inserting explicit kids keeps the counter's sequence at the largest;
    // make sure, since the seam hands out counters from it.
    sqlite3_stmt* q = prepare(db, "SELECT seq FROM sqlite_sequence WHERE name = 'käyttäjä'");
    // With 1,000 users the row must hold exactly 1000; a missing row fails as well.
    if (sqlite3_step(q) != SQLITE_ROW || sqlite3_column_int(q, 0) != users)
        fail("sqlite_sequence is not consistent with the users of " + path);
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// ---------------------------------------------------------------------------
// Compaction

void compactSeam(const std::string& src, const std::string& dst)
{
    store::defaultWorkspace().compact(QString::fromStdString(src), QString::fromStdString(dst), store::startupLocale);
}

// Opening, preparing, closing and the final fsync all lie inside the timed call. The destination
// must be absent or empty, or SQLite refuses to write it, which is why timeCompaction removes it
// before each run.
void vacuumInto(const std::string& src, const std::string& dst)
{
    sqlite3* db = openRaw(src);
    sqlite3_stmt* v = prepare(db, "VACUUM INTO ?");
    // Bound as a value, the path needs no quoting, even with an apostrophe in it.
    sqlite3_bind_text(v, 1, dst.c_str(), -1, SQLITE_TRANSIENT);
    check(db, sqlite3_step(v), "VACUUM INTO");
    sqlite3_finalize(v);
    sqlite3_close(db);
    fsyncFile(dst);
}

// The lower bound for the other two: the bytes are moved without being read as a database.
void copyFile(const std::string& src, const std::string& dst)
{
    const int in = ::open(src.c_str(), O_RDONLY);
    // O_EXCL makes a destination that is already there a failure, so a run cannot write over the
    // output of the one before.
    const int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (in < 0 || out < 0)
        fail("copy " + src + ": " + std::strerror(errno));
    std::vector<char> buf(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0)
            fail("read " + src + ": " + std::strerror(errno));
        if (n == 0)
            break;
        // A write may take fewer bytes than it was given. If 1,000,000 of 1,048,576 are taken, the
        // next round writes the remaining 48,576 from that offset.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0)
                fail("write " + dst + ": " + std::strerror(errno));
            done += w;
        }
    }
    if (::fsync(out) != 0)
        fail("fsync " + dst + ": " + std::strerror(errno));
    ::close(in);
    ::close(out);
}

// One way to make dst from src. A method is known by its place in the list: the times come back in
// the same order.
struct Method {
    const char* name;
    std::function<void(const std::string&, const std::string&)> run;
};

// Median seconds of each method over reps runs, each to a fresh destination.
std::vector<double> timeCompaction(const std::string& src, const std::string& dst, const std::vector<Method>& methods,
                                   int reps)
{
    const std::size_t m = methods.size();
    for (const auto& method : methods) { // warm the cache and the code alike
        removeDb(dst);
        method.run(src, dst);
    }
    // Indexed by method and not by turn, so the rotation below does not mix the figures.
    std::vector<std::vector<double>> times(m);
    for (int r = 0; r < reps; ++r) {
        for (std::size_t k = 0; k < m; ++k) {
            // With three methods, repetition 0 runs 0, 1, 2, repetition 1 runs 1, 2, 0 and
            // repetition 2 runs 2, 0, 1; then it starts over.
            const std::size_t i = (k + static_cast<std::size_t>(r)) % m;
            // Before the clock starts, so that the removal is not part of the figure.
            removeDb(dst);
            const auto start = Clock::now();
            methods[i].run(src, dst);
            times[i].push_back(secondsSince(start));
        }
    }
    // The last output goes here, so the caller has only the source file to keep track of.
    removeDb(dst);
    std::vector<double> out;
    for (const auto& t : times)
        out.push_back(median(t));
    return out;
}

// ---------------------------------------------------------------------------
// Lookups

struct Tally {
    // How many of the kids asked for had a row.
    long long found = 0;
    // Text lengths, and for users taustaid too, added up over the rows found. It makes each lookup
    // read its fields and lets timeLookups compare the two sides.
    long long sum = 0;
    bool operator==(const Tally&) const = default;
};

struct SeamLookups {
    // Declared before the recordsets because members are made in this order, and both are opened
    // from it.
    store::Database db;
    store::Recordset users;
    store::Recordset weeks;

    explicit SeamLookups(const std::string& path)
        : db(store::defaultWorkspace().openDatabase(QString::fromStdString(path))),
          users(db.openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table)),
          weeks(db.openRecordset(QStringLiteral("tunnit"), store::Recordset::Table))
    {
        // The index is chosen once, ahead of the seeks that go through it, so the choice is not
        // part of the time per lookup.
        users.setIndex(QStringLiteral("PrimaryKey"));
        weeks.setIndex(QStringLiteral("kidviikko"));
    }

    Tally user(const std::vector<int>& kids)
    {
        Tally t;
        const QString eq = QStringLiteral("=");
        for (int kid : kids) {
            users.seek(eq, kid);
            if (users.noMatch())
                continue;
            ++t.found;
            // Kid 12 adds 17: "Opettaja 12" has 11 characters and taustaid is 1 + 12 % 7 = 6. The
            // raw side counts bytes, which is the same number for ASCII.
            t.sum +=
                users.field(QStringLiteral("nimi")).toString().size() + users.field(QStringLiteral("taustaid")).toInt();
        }
        return t;
    }

    Tally week(const std::vector<int>& kids)
    {
        Tally t;
        const QString eq = QStringLiteral("=");
        for (std::size_t i = 0; i < kids.size(); ++i) {
            // Even places in the list ask for week 1 and odd ones for week 2. RawLookups::week
            // must alternate in the same way, or the tallies differ.
            weeks.seek(eq, kids[i], QVariant::fromValue(static_cast<short>(1 + i % 2)));
            if (weeks.noMatch())
                continue;
            ++t.found;
            t.sum += weeks.field(QStringLiteral("Maanantai")).toString().size();
        }
        return t;
    }
};

// The same lookups as SeamLookups on a connection of its own, with the same tallies, so that
// timeLookups can set one against the other.
struct RawLookups {
    sqlite3* db;
    sqlite3_stmt* users;
    sqlite3_stmt* weeks;

    explicit RawLookups(const std::string& path) : db(openRaw(path))
    {
        // Prepared once here, so that a lookup costs only its binds, step, column reads and reset.
        users = prepare(db, "SELECT nimi, taustaid FROM \"käyttäjä\" WHERE kid = ?");
        // The first row of the week in the index's order, as the seek gives.
        weeks = prepare(db, "SELECT Maanantai FROM tunnit WHERE kid = ? AND viikko = ? ORDER BY _rowid_ LIMIT 1");
    }
    ~RawLookups()
    {
        // Statements go before the connection, which sqlite3_close would refuse to close while
        // they exist.
        sqlite3_finalize(users);
        sqlite3_finalize(weeks);
        sqlite3_close(db);
    }

    Tally user(const std::vector<int>& kids)
    {
        Tally t;
        for (int kid : kids) {
            sqlite3_bind_int(users, 1, kid);
            if (sqlite3_step(users) == SQLITE_ROW) {
                ++t.found;
                // Asks for the text first, so that the byte count below is that of its UTF-8 form
                // and the value has really been fetched. The pointer itself is not needed.
                sqlite3_column_text(users, 0);
                t.sum += sqlite3_column_bytes(users, 0) + sqlite3_column_int(users, 1);
            }
            // Also needed when no row came: SQLite refuses new bindings on a statement that has
            // been stepped and not reset.
            sqlite3_reset(users);
        }
        return t;
    }

    Tally week(const std::vector<int>& kids)
    {
        Tally t;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            sqlite3_bind_int(weeks, 1, kids[i]);
            sqlite3_bind_int(weeks, 2, static_cast<int>(1 + i % 2));
            if (sqlite3_step(weeks) == SQLITE_ROW) {
                ++t.found;
                sqlite3_column_text(weeks, 0);
                // A null cell has a length of 0, so it counts in found and adds nothing to the
                // sum.
                t.sum += sqlite3_column_bytes(weeks, 0);
            }
            sqlite3_reset(weeks);
        }
        return t;
    }
};

// Median nanoseconds per lookup of the seam and the raw statement.
std::pair<double, double> timeLookups(const std::function<Tally()>& seam, const std::function<Tally()>& raw,
                                      std::size_t count, int reps, const char* what)
{
    if (!(seam() == raw())) // warms both, and shows that both did the same work
        fail(std::string(what) + ": the seam and the raw statement disagree");
    std::vector<double> s, r;
    for (int i = 0; i < reps; ++i) {
        for (int k = 0; k < 2; ++k) {
            // The seam goes first in even repetitions and the raw statement in odd ones: for i =
            // 1, k = 0 gives false and runs raw.
            const bool seamNow = (k == 0) == (i % 2 == 0);
            const auto start = Clock::now();
            seamNow ? seam() : raw();
            (seamNow ? s : r).push_back(secondsSince(start) * 1e9 / static_cast<double>(count));
        }
    }
    return {median(s), median(r)};
}

// ---------------------------------------------------------------------------

void benchCompaction(const std::string& dir, const std::string& schema, int reps, std::vector<std::string>& made);
void benchLookups(const std::string& dir, const std::string& schema, int reps, std::size_t lookups,
                  std::vector<std::string>& made);

// For example "source-1000.mdb" in the folder. The kind and the number of users keep the files of
// one run apart.
std::string fixtureName(const std::string& dir, const char* what, int users)
{
    return dir + "/" + what + "-" + std::to_string(users) + ".mdb";
}

// Returns 0 after the measurements and 2 for a command line it cannot read. Other failures leave
// as exceptions for main.
int run(int argc, char** argv)
{
    int reps = 9;
    std::size_t lookups = 20000;
    std::string dir;
    std::string schemaPath = VIIKKARI_SCHEMA_FILE;
    // Empty means both parts, since each is skipped only when the other is named.
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that lacks its value matches none of the branches below and ends in the usage
        // text.
        const bool more = i + 1 < argc;
        // A value of 0, a negative one or a word that atoi reads as 0 becomes 1, so the medians
        // have at least one figure.
        if (a == "--reps" && more)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (a == "--lookups" && more)
            lookups = static_cast<std::size_t>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--only" && more &&
                 (std::string(argv[i + 1]) == "compaction" || std::string(argv[i + 1]) == "lookups"))
            only = argv[++i];
        else if (a == "--dir" && more)
            dir = argv[++i];
        else if (a == "--schema" && more)
            schemaPath = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--reps N] [--lookups N] [--only compaction|lookups] [--dir FOLDER] "
                         "[--schema schema.sql]\n",
                         argv[0]);
            return 2;
        }
    }
    // Only a folder made here is cleared and removed at the end; with --dir the fixtures stay for
    // a look afterwards.
    bool ownDir = false;
    if (dir.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_store.XXXXXX";
        // mkdtemp writes the real name over the six X's in place, so templ holds the folder's path
        // afterwards.
        if (!::mkdtemp(templ.data()))
            fail("mkdtemp: " + std::string(std::strerror(errno)));
        dir = templ;
        ownDir = true;
    }
    const std::string schema = readFile(schemaPath);
    std::printf("bench_store: SQLite %s, %d repetitions, median; files in %s\n\n", sqlite3_libversion(), reps,
                dir.c_str());

    std::vector<std::string> made;
    if (only != "lookups")
        benchCompaction(dir, schema, reps, made);
    if (only != "compaction")
        benchLookups(dir, schema, reps, lookups, made);
    if (ownDir) {
        // The fixtures go first, because rmdir removes only an empty folder.
        for (const auto& f : made)
            removeDb(f);
        ::rmdir(dir.c_str());
    }
    return 0;
}

void benchCompaction(const std::string& dir, const std::string& schema, int reps, std::vector<std::string>& made)
{
    // The printing below relies on this order: t[0] is the seam, t[1] VACUUM INTO and t[2] the
    // copy.
    const std::vector<Method> methods = {{"seam", compactSeam}, {"vacuum", vacuumInto}, {"copy", copyFile}};
    std::printf("Compaction, ms per run (target: seam <= 1.10 x VACUUM INTO + fsync)\n");
    std::printf("%8s %9s %10s %8s | %9s %10s %8s\n", "users", "file KiB", "seam", "VACUUM", "seam/VAC", "copy",
                "seam/copy");
    for (int users : {10, 1000, 10000}) {
        const std::string src = fixtureName(dir, "source", users);
        const std::string dst = fixtureName(dir, "compacted", users);
        makeFixture(src, users, schema);
        made.push_back(src);
        struct stat st {
        };
        ::stat(src.c_str(), &st);
        const auto t = timeCompaction(src, dst, methods, reps);
        // The size is in whole KiB, rounded down, and seconds become milliseconds. A seam at 11 ms
        // against a VACUUM at 10 ms shows 1.10, just on the target.
        std::printf("%8d %9lld %10.3f %8.3f | %9.2f %10.3f %8.2f\n", users, static_cast<long long>(st.st_size / 1024),
                    t[0] * 1e3, t[1] * 1e3, t[0] / t[1], t[2] * 1e3, t[0] / t[2]);
        // Shows each size as soon as it is measured, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }
    std::printf("\n");
}

void benchLookups(const std::string& dir, const std::string& schema, int reps, std::size_t lookups,
                  std::vector<std::string>& made)
{
    const int users = 10000;
    const std::string path = fixtureName(dir, "lookups", users);
    makeFixture(path, users, schema);
    made.push_back(path);
    // Drawn before the clock starts and shared by both sides. With 20,000 picks from 10,000 users
    // some kids come more than once.
    std::vector<int> kids(lookups);
    std::mt19937 rng(2024);
    // Both ends are included and the fixture has kids 1 to 10,000, so each pick names a user that
    // exists.
    std::uniform_int_distribution<int> pick(1, users);
    for (int& k : kids)
        k = pick(rng);
    {
        // Both sides hold the same file open for the length of this block and let go of it at its
        // end, before run removes the fixture.
        SeamLookups seam(path);
        RawLookups raw(path);
        std::printf("Lookups at %d users, ns per lookup over %zu random kids (target: seam <= 2.00 x SELECT)\n", users,
                    lookups);
        std::printf("%-34s %10s %10s %8s\n", "", "seam", "SELECT", "ratio");
        const auto u = timeLookups([&] { return seam.user(kids); }, [&] { return raw.user(kids); }, kids.size(), reps,
                                   "user lookup");
        std::printf("%-34s %10.0f %10.0f %8.2f\n", "user: seek PrimaryKey, nimi+taustaid", u.first, u.second,
                    u.first / u.second);
        // The same kids as for the users; the week follows from a kid's place in the list, so a
        // repeated kid may be asked for either week.
        const auto w = timeLookups([&] { return seam.week(kids); }, [&] { return raw.week(kids); }, kids.size(), reps,
                                   "week lookup");
        std::printf("%-34s %10.0f %10.0f %8.2f\n", "week: seek kidviikko, Maanantai", w.first, w.second,
                    w.first / w.second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const store::Error& e) {
        // The store's errors are caught ahead of the general case so that their number is printed
        // too. Both ways end in status 1, apart from the 2 of a wrong command line.
        std::fprintf(stderr, "bench_store: store error %d: %s\n", e.number(), e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_store: %s\n", e.what());
    }
    return 1;
}
