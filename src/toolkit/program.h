// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as a whole: its folder, ending it, the two file operations it
// needs, the screen and the screen-wide mouse cursor.
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

namespace files
{
class Error;
}

namespace toolkit
{

// ---- program folder -------------------------------------------------------

// The folder of the executable, without a trailing slash (the root folder is
// the empty text, so that programFolder() + "/vuoro.mdb" is always a path).
QString programFolder();

// Makes programFolder() return the given folder instead (tests); an empty
// text goes back to the executable's folder. A trailing slash is dropped.
void setProgramFolder(const QString& folder);

// ---- ending the program ---------------------------------------------------

// Ends the program at once with the given exit status: no unload handler
// runs, no destructor runs, nothing more is written. The buffered output of
// the C library is flushed first, then the process ends with _exit().
//
// When a hook is set (tests), endProgram calls the hook instead and does not
// end the process. A hook may throw (the exception then leaves endProgram) or
// record the status and return: after a returning hook endProgram returns
// too, and the caller carries on, so callers must not rely on it not coming
// back.
void endProgram(int status = 0);
void setEndProgramHook(std::function<void(int)> hook);

// ---- files ----------------------------------------------------------------

// Deletes a file. 53 when it does not exist, 75 (with the system's reason in
// Finnish) when it cannot be deleted, for example a folder or no permission.
void deleteFile(const QString& path);

// Renames (moves) a file within one file system. 53 when the source does not
// exist; 58 when the destination exists, which is never overwritten; 75 for
// other failures (destination folder missing, another disk, no permission).
// After a rename the folders are synced, so the new name survives a power
// cut; with syncFolders false the caller syncs them itself with a later step
// (one sync then makes several renames in a folder durable).
void renameFile(const QString& from, const QString& to, bool syncFolders = true);

// One program per folder: a lock held on the data folder itself (an
// exclusive flock of the folder), for as long as the object lives or until
// unlock. No lock file is made or opened, so nothing put in the folder can
// take the lock or keep it, and the system drops it when the program ends,
// however it ends. tryLock returns false when another running program holds
// it; a folder that cannot be opened fails with 75 and the reason in
// Finnish.
class FolderLock
{
public:
    FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();
    bool tryLock(const QString& folder);
    void unlock();
    bool isLocked() const;

private:
    int m_fd = -1;
};

// Renames a file over the destination, which is replaced at once if it
// exists (never half); then the folders are synced. 53 when the source does
// not exist.
void replaceFile(const QString& from, const QString& to);

// Copies a file: written and synced under a temporary name of this process,
// then renamed over the destination and the folder synced. 53 when the
// source does not exist; a link as the source is refused.
void copyFile(const QString& from, const QString& to);

// Makes a folder (the parent must exist) and syncs the parent; an existing
// folder is left as it is. The new folder gets the parent's permission bits
// and, where the process may give it, the parent's group.
void makeFolder(const QString& path);

// The system's reason for a failed file operation (an errno value), in
// Finnish: "käyttöoikeus puuttuu", "levy on täynnä" and so on.
QString fileErrorReason(int error);

// A failure of the file operations (files/files.h) as the toolkit raises
// it: 75 with the reason and the path.
[[noreturn]] void raiseFileError(const files::Error& e);

// ---- screen ---------------------------------------------------------------

// The part of the primary screen that windows may take (the screen less the
// panels and task bars), in twips, from its top left corner. With a size set
// by setScreenSizeTwips() it is that size at 0, 0.
QRectF availableScreenTwips();

// Makes the screen size read as the given twips (tests); values need not be
// whole twips. clearScreenSizeTwips() goes back to the real screen.
void setScreenSizeTwips(double width, double height);
void clearScreenSizeTwips();

// The mouse cursor of the whole program: 11 busy (hourglass), 0 default.
// Setting 11 twice keeps one busy cursor; setting 0 removes every override
// cursor in force, so nothing builds up. Another value raises 380.
enum ScreenCursor : int { cursorDefault = 0, cursorBusy = 11 };
void setScreenCursor(int cursor);
// 11 while the busy cursor is in force, otherwise 0.
int screenCursor();

} // namespace toolkit
