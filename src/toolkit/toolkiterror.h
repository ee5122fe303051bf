// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Error numbers that the toolkit raises, all as store::Error so that the
// program catches one type everywhere. The file-not-found number is shared
// with the store header; the others belong to the toolkit alone.
//
//   5      invalid call or argument (a key string that cannot be sent)
//   7      out of memory (a failure that no handler caught)
//   48     a module of the program cannot be loaded (toolkit/modules.h)
//   51     internal error (a failure of a library that no handler caught)
//   53     file not found (delete, rename, picture loading)
//   58     file already exists (rename never overwrites)
//   75     file access failed (the description carries the system's reason)
//   380    invalid property value (cursor, toolbar button value)
//   381    invalid property array index (list box entry index)
//   481    invalid picture (not a BMP or GIF, damaged or cut short)
//   482    printer error (no default printer, the job does not start or end);
//          no default printer at all is NoDefaultPrinter, of the same number
//   6148   invalid column number (the grid's columns)
//   35600  index out of bounds (toolbar button, image list)
//   35601  element not found (toolbar button or picture by key)
//   35602  key is not unique (toolbar button or picture added twice)
#include "store/storeerror.h"

#include <QString>

namespace toolkit
{

enum ErrorNumber : int {
    errInvalidCall = 5,
    errOutOfMemory = 7,
    errModule = 48,
    errInternal = 51,
    errFileNotFound = store::errFileNotFound,
    errFileExists = 58,
    errFileAccess = 75,
    errInvalidValue = 380,
    errInvalidIndex = 381,
    errBadPicture = 481,
    errPrinter = 482,
    errInvalidColumn = 6148,
    errIndexOutOfBounds = 35600,
    errElementNotFound = 35601,
    errKeyNotUnique = 35602,
};

// The printer error when the computer has no default printer: told apart
// by its type, so that the program can say what to do about it.
class NoDefaultPrinter : public store::Error
{
public:
    NoDefaultPrinter();
};

// The standard Finnish description of a toolkit error number.
QString describe(int number);

// Throws store::Error with the standard description, or with the standard
// description followed by ": " and the detail when one is given.
[[noreturn]] void fail(int number, const QString& detail = QString());

} // namespace toolkit
