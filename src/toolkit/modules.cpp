// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/modules.h"
#include "toolkit/tekstit.h"

#include "toolkit/toolkiterror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <string>

#ifndef VIIKKARI_MODULES_FROM_BINDIR
// Finds a module's library on disk, loads it at most once and hands out entry points from it.
// moduleSymbol asks moduleFile for a path only while its map holds no loaded library under that
// name, so a folder set with setModuleFolder affects only the modules loaded after it. The path
// defined here is relative to the executable's folder.
#define VIIKKARI_MODULES_FROM_BINDIR "../lib/viikkari"
#endif

namespace toolkit
{

namespace
{

QString g_moduleFolder;

QString fileName(const char* module)
{
    return QStringLiteral("viikkari-%1.so").arg(QLatin1String(module));
}

} // namespace

QString moduleFile(const char* module)
{
    const QString name = fileName(module);
    const QString executable = QCoreApplication::applicationDirPath();
    // cleanPath folds the ".." away without touching the disk: an executable in /opt/v/bin gives
    // /opt/v/lib/viikkari by default.
    const QString installed =
        QDir::cleanPath(executable + QLatin1Char('/') + QStringLiteral(VIIKKARI_MODULES_FROM_BINDIR));
    for (const QString& folder : {g_moduleFolder, executable}) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QDir(installed).filePath(name);
}

void* moduleSymbol(const char* module, const char* symbol)
{
    // Loaded ones by name. A library stays loaded when its QLibrary is
    // deleted, at the program's end, so the map may own them.
    static std::map<std::string, std::unique_ptr<QLibrary>> loaded;
    // The lookup adds an empty entry for a new name. It is filled only after load() succeeds, so a
    // non-null entry means a loaded library, and a failed attempt leaves it empty for the next
    // call.
    std::unique_ptr<QLibrary>& library = loaded[module];
    if (!library) {
        const QString path = moduleFile(module);
        if (!QFileInfo::exists(path))
            fail(errModule, toolkit::Tekstit::tr("tiedostoa %1 ei ole").arg(QDir::toNativeSeparators(path)));
        auto candidate = std::make_unique<QLibrary>(path);
        if (!candidate->load())
            fail(errModule, candidate->errorString());
        library = std::move(candidate);
    }
    void* entry = reinterpret_cast<void*>(library->resolve(symbol));
    if (!entry)
        fail(errModule, library->errorString());
    return entry;
}

void setModuleFolder(const QString& folder)
{
    g_moduleFolder = folder;
}

} // namespace toolkit
