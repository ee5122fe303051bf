// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule for temporary names. A file written under a temporary name
// and renamed into place is named
//     .DESTINATION.PID.RANDOM.TAG
// beside its destination: hidden, this process's own (PID), and not to be
// guessed beforehand (RANDOM, 16 hexadecimal digits), so that nobody can
// plant a file or a link under it. A program stopped before the rename
// leaves the name behind; the next start removes the names of processes
// other than itself.
#include <QString>

#include <optional>

namespace files
{

// The tags in use: a copy, a compaction's copy, a restore's copy and the
// copy of the backup that a restore reads.
inline constexpr const char* tagCopy = "kopio";
inline constexpr const char* tagCompaction = "tiivistys";
inline constexpr const char* tagRestore = "palautus";
inline constexpr const char* tagSource = "lahde";

// A fresh temporary name (a file name, no folder) for the file name
// destination, with one of the tags.
QString temporaryName(const QString& destination, const char* tag);

// The process id in a temporary name (also one of an older version of the
// program, .DESTINATION.PID.TAG, and SQLite's -journal, -wal and -shm beside
// one); nothing for any other name.
std::optional<qint64> temporaryOwner(const QString& name);

// A temporary name that some other process made: left behind when that
// process was stopped, once no other program works in the folder.
bool isLeftover(const QString& name);

} // namespace files
