// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of the window's announcer: the name of the
// notification each time it appears. (Qt's bridge turns each appearance
// into the event that a screen reader speaks; offscreen there is no bridge,
// so the appearances are counted here.)
#include "toolkit/announce.h"

#include <QAccessible>
#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace testutil
{

class Heard : public QObject
{
public:
    QStringList said;

    // Listens to the announcer of the window.
    bool listenTo(QWidget* window)
    {
        auto* announcer = window ? window->findChild<toolkit::Announcer*>() : nullptr;
        if (announcer)
            announcer->installEventFilter(this);
        return announcer;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
            if (i && i->role() == QAccessible::Notification && !i->state().invisible)
                said << i->text(QAccessible::Name);
        }
        return false;
    }
};

} // namespace testutil
