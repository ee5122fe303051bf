// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one error type of every platform operation: a number and a Finnish
// description. The numbers are chosen here once, and every seam uses them.
//
//   53    file not found: only the file operations (delete, rename) raise it
//   3000  unexpected engine failure (the SQLite result code is in the description)
//   3011  stored query not found
//   3012  stored query already exists
//   3020  save without begin add or begin edit
//   3021  no current record
//   3024  database file not found or not readable
//   3049  database file damaged or not a database
//   3051  a database file or its journal is a symbolic link or no regular file: not opened
//   3078  table or query not found
//   3163  text too long for the field
//   3204  destination of a compaction already exists
//   3218  database locked by another program
//   3251  operation not supported by this kind of recordset or query
//   3265  field or index not found
//   3421  value does not convert to the field's type
//   3422  malformed locale text
//   3043  disk or write failure
#include <QString>
#include <exception>
#include <string>

namespace store
{

enum ErrorNumber : int {
    errFileNotFound = 53,
    errEngine = 3000,
    errQueryNotFound = 3011,
    errQueryExists = 3012,
    errNoEditInProgress = 3020,
    errNoCurrentRecord = 3021,
    errDatabaseNotFound = 3024,
    errWriteFailure = 3043,
    errDamaged = 3049,
    errSpecialFile = 3051,
    errObjectNotFound = 3078,
    errFieldTooSmall = 3163,
    errDestinationExists = 3204,
    errLocked = 3218,
    errNotSupported = 3251,
    errItemNotFound = 3265,
    errDataConversion = 3421,
    errBadLocale = 3422,
};

// The program's own Finnish texts for SQLite's result codes (with the C
// library's error number behind an I/O failure, when known) and for the C
// library's error numbers. SQLite's and the C library's own texts are
// English and are never shown.
QString sqliteText(int rc, int systemError = 0);
QString systemErrorText(int error);

class Error : public std::exception
{
public:
    Error(int number, QString description)
        : m_number(number), m_description(std::move(description)), m_what(m_description.toStdString())
    {
    }
    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

} // namespace store
