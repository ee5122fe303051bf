// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology (a screen reader, through Qt's accessibility
// bridge) is told about the toolkit's own controls:
//   - a toolbar is a tool bar whose children are its buttons, separators
//     left out; a toolbar button is a push button whose one action, "press",
//     clicks it (queued, so that a dialog it opens does not hold the
//     caller), with the button's key as the action's key binding and value 1
//     as the pressed state;
//   - a main window (Form::setMainWindow) is a window, not a dialog, and
//     offers only the controls that are shown;
//   - the bound grid is a table of its visible columns (see DBGrid);
//   - every line edit and text edit, Qt's own in its dialogs too, answers
//     the questions about its characters, words and lines itself
//     (textaccess.h).
#include <functional>

class QAccessibleEvent;

namespace toolkit
{

// Installs these interfaces once; every control of the toolkit that has one
// calls it when it is made, so nothing else needs to.
void installAccessibility();

// What the toolkit itself tells assistive technology (a focus that moves
// within a control, a change to be said) goes through tell(), so that a
// test sees it as a screen reader's bridge would: listening() is whether
// anybody does, assistive technology or the observer.
void tell(QAccessibleEvent& event);
bool listening();
// For tests: sees each event told, while one is set (nullptr to stop).
void setAccessObserver(std::function<void(QAccessibleEvent&)> observer);

} // namespace toolkit
