// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's modules: code that only a command needs (printing, the
// calendar export) and that brings a large library along, built as
// libraries of their own and loaded when the command first runs. Installed,
// they lie in lib/<triplet>/viikkari beside the program's bin folder; in a
// portable folder and in the build they lie beside the executable.
#include <QString>

namespace toolkit
{

// The module of the name ("tulostus", "kalenteri"), loaded on first use,
// and its entry symbol resolved. A module is never unloaded. A module that
// is missing, cannot be loaded or lacks the symbol raises 48 "Ohjelman osaa
// ei voi ladata: " with the module's file and the system's reason; the
// failure is not remembered, so a module put in place later loads.
void* moduleSymbol(const char* module, const char* symbol);

// The file that moduleSymbol loads for a module: the first of the folders
// that holds it (the folder set for tests, the executable's folder, the
// installed folder); the installed one when none does.
QString moduleFile(const char* module);

// Makes the folder the first place where modules are looked for (tests: the
// build's program folder); an empty text goes back to the executable's.
void setModuleFolder(const QString& folder);

} // namespace toolkit
