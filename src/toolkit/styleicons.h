// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's style with the icons of the menu bar's and the toolbars'
// extension buttons (the ">>" shown only when the menus do not fit) made
// only when drawn. The style makes them from picture files whose format it
// does not name, and Qt's reader then loads every image plugin installed
// (SVG, JPEG, ICO and what they link) to ask each whether it reads them,
// while the main window is being built, for a button that is hardly ever on
// screen. Everything else is the style's own.
class QApplication;

namespace toolkit
{

// Wraps the application's style (the one chosen by -style or the desktop)
// in one that hands out those two icons late.
void deferExtensionIcons(QApplication& app);

} // namespace toolkit
