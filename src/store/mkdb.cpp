// SPDX-License-Identifier: GPL-3.0-or-later
// Makes an empty vuoro.mdb from the checked-in schema, only where the folder
// holds no database of the program yet: not the file, nor a journal or WAL
// of it, nor the backup vuoro.bak (a start that stopped after the rotation
// leaves the data only there). A rebuild never touches a user's data.
//   viikkari_mkdb SCHEMA.sql PATH
// With --template the file is a template that holds nobody's data (the
// empty malli.mdb): it is made afresh whatever the folder holds, and
// renamed over the old one, so that it is never missing meanwhile.
//   viikkari_mkdb --template SCHEMA.sql PATH
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    const bool malli = argc == 4 && std::string(argv[1]) == "--template";
    if (argc != 3 && !malli) {
        std::fprintf(stderr, "usage: %s [--template] SCHEMA.sql PATH\n", argv[0]);
        return 2;
    }
    const char* schema = argv[malli ? 2 : 1];
    struct stat st {
    };
    const std::string target = argv[malli ? 3 : 2];
    const std::string::size_type slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    for (const std::string& present : {target, target + "-wal", target + "-journal", target + "-shm",
                                       folder + "vuoro.bak", folder + "vuoro.bak-wal", folder + "vuoro.bak-journal"}) {
        if (!malli && lstat(present.c_str(), &st) == 0)
            return 0;
    }
    std::ifstream in(schema);
    std::stringstream sql;
    sql << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", schema);
        return 1;
    }
    const std::string tmp = target + ".new";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", tmp.c_str());
        return 1;
    }
    char* err = nullptr;
    if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "schema: %s\n", err ? err : "?");
        sqlite3_free(err);
        sqlite3_close(db);
        std::remove(tmp.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::perror("rename");
        return 1;
    }
    return 0;
}
