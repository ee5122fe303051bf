// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keystrokes sent to the control that has the keyboard focus, as if typed.
#include <QString>

namespace toolkit
{

// Posts the keys of the string to QApplication::focusWidget() and returns
// at once, without waiting for them to be handled. "^" followed by a letter
// is Ctrl with that letter ("^x", "^c", "^v"); any other character is typed
// as itself. Each key arrives as a press and a release carrying what the X
// window system delivers for the typed key: Ctrl+X has the key Qt::Key_X,
// the Ctrl modifier and the text "\x18" (character code 24), and so on.
// Nothing is sent when no control has the focus. A "^" that is not followed
// by a letter raises 5 and sends nothing.
void sendKeys(const QString& keys);

} // namespace toolkit
