// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its data and where it finds its own files. This is
// the one place that knows: everything else asks dataFolder() for vuoro.mdb
// and vuoro.bak, and resourceFolder() for kuvat/, viikkari.hlp and the empty
// template malli.mdb.
//
// The data folder is
//  - the program's own folder (a portable folder) when it holds vuoro.mdb or
//    vuoro.bak and the program may write there;
//  - otherwise the folder for data that is not portable: the shared folder
//    that the build names (VIIKKARI_SHARED_DATA_DIR), or else the per-user
//    data folder, ~/.local/share/Viikkari.
// The resources lie beside the executable (a portable folder, the build's
// program folder) or, installed, in share/viikkari relative to it.
#include <QString>

namespace toolkit
{

// The name of the empty database that a data folder without one gets.
inline constexpr const char* templateName = "malli.mdb";

// The folder of vuoro.mdb and vuoro.bak, without a trailing slash. Until
// setUpFolders() has run, and whenever the program folder is not the one it
// ran for (tests point the toolkit at a folder of their own), this is
// programFolder().
QString dataFolder();

// The folder of kuvat/, viikkari.hlp and malli.mdb; the same rules.
QString resourceFolder();

// The folder of the program's translations (viikkari_sv.qm, ...):
// translations/ in the resource folder, known before setUpFolders() has run.
QString translationsFolder();

// What settleFolders() found and did.
struct FolderChoice {
    QString data;
    QString resources;
    bool portable = false;       // the data stays in the program's own folder
    QString copiedFrom;          // a read-only program folder whose data was copied (empty: none)
    bool templateCopied = false; // the data folder had no database and got the template
    QString notice;              // a Finnish message for the user (empty: none)
};

// Chooses the folders for a program in executableFolder, with otherData as
// the folder for data that is not portable, and prepares the data folder:
//  - creates it when it is missing (the per-user one readable by its owner
//    only);
//  - a read-only program folder that holds data has that data copied into
//    the data folder, once: only while the data folder holds no database
//    and no backup. The program folder is left as it was (nothing is moved
//    or deleted there), and the notice says where the data now lives;
//  - a data folder with neither vuoro.mdb nor vuoro.bak gets a copy of the
//    template; a folder with only vuoro.bak is left to the start-up, which
//    recovers the database from it.
// Every copy is written under a temporary name, synced and renamed into
// place without replacing anything, so that a file of that name is always
// whole. Copies get the permission bits that the data folder gives its
// members (a group-writable shared folder makes group-writable files).
// Failures raise 75 with the system's reason.
FolderChoice settleFolders(const QString& executableFolder, const QString& otherData);

// The folder for data that is not portable: the build's shared folder when
// it names one, otherwise QStandardPaths::AppDataLocation.
QString nonPortableDataFolder();

// The program's start: settleFolders() for the executable's folder; from
// then on dataFolder() and resourceFolder() answer from the choice.
FolderChoice setUpFolders();

} // namespace toolkit
