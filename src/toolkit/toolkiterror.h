// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Error numbers that the toolkit raises, all as store::Error so that the
// program catches one type everywhere. The file-not-found number is shared
// with the store header; the others belong to the toolkit alone.
//
//   5      invalid call or argument (a key string that cannot be sent)
//   53     file not found (delete, rename, picture loading)
//   58     file already exists (rename never overwrites)
//   75     file access failed (the description carries the system's reason)
//   380    invalid property value (cursor, toolbar button value)
//   381    invalid property array index (list box entry index)
//   481    invalid picture (not a BMP or GIF, damaged or cut short)
//   482    printer error (no default printer, the job does not start or end)
//   35600  index out of bounds (toolbar button, image list)
//   35601  element not found (toolbar button or picture by key)
//   35602  key is not unique (toolbar button or picture added twice)
#include "store/storeerror.h"

#include <QString>

namespace toolkit {

enum ErrorNumber : int {
    errInvalidCall = 5,
    errFileNotFound = store::errFileNotFound,
    errFileExists = 58,
    errFileAccess = 75,
    errInvalidValue = 380,
    errInvalidIndex = 381,
    errBadPicture = 481,
    errPrinter = 482,
    errIndexOutOfBounds = 35600,
    errElementNotFound = 35601,
    errKeyNotUnique = 35602,
};

// The standard Finnish description of a toolkit error number.
QString describe(int number);

// Throws store::Error with the standard description, or with the standard
// description followed by ": " and the detail when one is given.
[[noreturn]] void fail(int number, const QString& detail = QString());

} // namespace toolkit
