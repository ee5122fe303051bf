// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A database of the program's schema with a given number of users, for the
// start-up benchmarks: each user with the A week (and the B week when asked)
// of 14 lessons, some day texts, and the last user in Asetus.
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace benchkanta
{

inline void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error("SQL failed: " + msg);
    }
}

// Names "OPPILAS 1" ...; the last user is the middle one.
inline int viimeinen(int users)
{
    return users / 2 + 1;
}

inline void tee(const std::string& path, const std::string& schemaFile, int users, bool bViikot)
{
    std::ifstream in(schemaFile);
    if (!in)
        throw std::runtime_error("cannot read " + schemaFile);
    std::stringstream schema;
    schema << in.rdbuf();
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot create " + path);
    exec(db, schema.str());
    exec(db, "BEGIN");
    sqlite3_stmt* u = nullptr;
    sqlite3_stmt* t = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO käyttäjä(kid, nimi, taustaid) VALUES (?, ?, ?)", -1, &u, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO tunnit(kid, viikko, tunti, klo, Maanantai, Tiistai, Keskiviikko, Torstai, "
                       "Perjantai) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &t, nullptr);
    static const char* aineet[] = {"Matematiikka", "Äidinkieli", "Englanti", "Liikunta", "Käsityö", "Historia"};
    for (int kid = 1; kid <= users; ++kid) {
        const std::string nimi = "OPPILAS " + std::to_string(kid);
        sqlite3_bind_int(u, 1, kid);
        sqlite3_bind_text(u, 2, nimi.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(u, 3, kid % 7);
        sqlite3_step(u);
        sqlite3_reset(u);
        for (int vko = 1; vko <= (bViikot ? 2 : 1); ++vko) {
            for (int tunti = 1; tunti <= 14; ++tunti) {
                char klo[16];
                std::snprintf(klo, sizeof klo, "%02d:00:00", 6 + tunti);
                sqlite3_bind_int(t, 1, kid);
                sqlite3_bind_int(t, 2, vko);
                sqlite3_bind_int(t, 3, tunti);
                sqlite3_bind_text(t, 4, klo, -1, SQLITE_TRANSIENT);
                for (int p = 0; p < 5; ++p) {
                    if ((kid + vko * 3 + tunti * 5 + p) % 3 == 0)
                        sqlite3_bind_text(t, 5 + p, aineet[(kid + tunti + p) % 6], -1, SQLITE_STATIC);
                    else
                        sqlite3_bind_null(t, 5 + p);
                }
                if (sqlite3_step(t) != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(db));
                sqlite3_reset(t);
            }
        }
    }
    sqlite3_finalize(u);
    sqlite3_finalize(t);
    exec(db, "INSERT INTO Asetus VALUES (" + std::to_string(viimeinen(users)) + ")");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Users "OPPILAS 1" ... without lessons, many of them fast: a file for the
// lists of names (the users dialog, a backup's users); in the log mode when
// asked.
inline void nimet(const std::string& path, const std::string& schemaFile, int users, bool wal)
{
    tee(path, schemaFile, 1, false);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "DELETE FROM tunnit; DELETE FROM käyttäjä; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
             "SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(users) +
                 ") INSERT INTO käyttäjä(kid, nimi, taustaid) SELECT i, 'OPPILAS ' || i, i % 7 FROM n" +
                 (wal ? "; PRAGMA journal_mode = WAL" : ""));
    sqlite3_close(db);
}

} // namespace benchkanta
