// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program makes durable, for a test that plays a power cut: every
// fsync of a file or a folder that the program makes itself (SQLite's own go
// through its VFS), and every change of a folder's entries (rename, delete,
// a new folder) just before it is made. Without an observer (the program)
// nothing happens. An observer may throw to make the operation fail.
#include <QString>

#include <functional>

namespace files
{

enum class FileEvent { SyncedFile, SyncedFolder, Rename, Delete, MakeFolder, Write };

using FileEventObserver = std::function<void(FileEvent event, const QString& path)>;
void setFileEventObserver(FileEventObserver observer);
void fileEvent(FileEvent event, const QString& path);

} // namespace files
