// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts that the program shows (the message boxes' buttons, the
// help's context menu, the print preview, the save dialog) and that the
// translation Debian ships for a language may lack: its Swedish is Qt's
// older one-file catalogue, without the buttons of a Qt 6 message box. They
// are translated in the program's own .ts files under Qt's names, which Qt
// asks the program's translation first for (toolkit::installLanguage).
#include <QtGlobal>

namespace toolkit
{

// Pairs a translation context with an English source text, the two keys by which Qt's translation
// system finds a text. The entries of qtTexts below hold the keys only, never a translation: code
// that walks the table gives both members to a lookup such as QCoreApplication::translate(), which
// returns the source unchanged when no installed translation has the pair. The struct is a plain
// aggregate of two pointers, so the table can be built at compile time. It owns nothing, and the
// pointers stay good for the whole run because they point at string literals.
struct QtText {
    // The context is half of the key, not a mere label: "Folder" is listed under both QFileDialog
    // and QAbstractFileIconProvider, and "Delete" under both QWidgetTextControl and QFileDialog.
    // Each such pair is a message of its own with its own translation, so looking up by the source
    // alone would mix them up.
    const char* context;
    // Has to match Qt's own text character for character, with its case, ampersands and
    // placeholders, or the lookup misses. "Page Setup" and "Page setup" are therefore two entries,
    // as are "Select All" and "&Select All", which also differ in context. An ampersand marks the
    // shortcut letter, and %1 is filled in after translation: "%1%" with 50 becomes "50%".
    const char* source;
};

// The context stands twice in each entry because QT_TRANSLATE_NOOP expands to its second argument
// alone: the first copy is the data kept at run time, the one in the macro is what lupdate reads
// when it collects messages into the .ts files. The two must agree, or the text is translated
// under one context and looked up under another. Both macro arguments must stay literals, since
// lupdate reads the source without running it. The table has no end marker, so walk it by its
// size, and contexts need not be contiguous: QFileSystemModel comes up in two places.
inline constexpr QtText qtTexts[] = {
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "OK")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "&No")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Help")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Open")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Save")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Abort")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Apply")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Close")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Reset")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Retry")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Restore Defaults")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Ignore")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "N&o to All")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Save All")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Discard")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Yes to &All")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "Cu&t")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "&Copy")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "&Redo")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "&Undo")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "&Paste")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "Delete")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "Select All")},
    {"QWidgetTextControl", QT_TRANSLATE_NOOP("QWidgetTextControl", "Copy &Link Location")},
    {"QAbstractSpinBox", QT_TRANSLATE_NOOP("QAbstractSpinBox", "&Select All")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "%1%")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Print Preview")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Print")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Fit page")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Zoom in")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Zoom out")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Fit width")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Page Setup")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Page setup")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Show overview of all pages")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "First page")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Last page")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Show single page")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Export to PDF")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Previous page")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Next page")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Show facing pages")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Files")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Are you sure you want to delete '%1'?")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "List of places and bookmarks")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "File Folder")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Delete")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Folder")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "&New Folder")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Remove")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Look in:")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Create a New Folder")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "%1 File")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Sidebar")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "&Choose")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "All files (*)")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Go forward")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Go to the parent directory")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Recent Places")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Go back")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Change to detail view mode")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Shortcut")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Change to list view mode")},
    {"QFileSystemModel", QT_TRANSLATE_NOOP("QFileSystemModel", "Computer")},
    {"QAbstractFileIconProvider", QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Folder")},
    {"QAbstractFileIconProvider", QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive")},
    {"QAbstractFileIconProvider", QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File")},
    {"QAbstractFileIconProvider", QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "%1 File")},
    {"QFileSystemModel", QT_TRANSLATE_NOOP("QFileSystemModel", "Invalid filename")},
};

} // namespace toolkit
