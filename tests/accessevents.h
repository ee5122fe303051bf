// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program tells assistive technology while one of these lives:
// every event it sends through the toolkit, with the name, description and
// role of the object it is about, read as the event is sent (as a screen
// reader's bridge reads them).
#include "toolkit/access.h"

#include <QAccessible>
#include <QStringList>

#include <vector>

namespace testutil
{

class AccessEvents
{
public:
    struct Told {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QString description;
        QAccessible::State changed; // of a state change
    };

    AccessEvents()
    {
        toolkit::setAccessObserver([this](QAccessibleEvent& event) {
            Told t{event.type(), QAccessible::NoRole, QString(), QString(), QAccessible::State()};
            if (QAccessibleInterface* iface = event.accessibleInterface()) {
                t.role = iface->role();
                t.name = iface->text(QAccessible::Name);
                t.description = iface->text(QAccessible::Description);
            }
            if (event.type() == QAccessible::StateChanged)
                t.changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
            told.push_back(t);
        });
    }
    ~AccessEvents() { toolkit::setAccessObserver(nullptr); }
    AccessEvents(const AccessEvents&) = delete;
    AccessEvents& operator=(const AccessEvents&) = delete;

    std::vector<Told> told;

    // The names of the objects that took the focus, in order.
    QStringList focused() const
    {
        QStringList names;
        for (const Told& t : told) {
            if (t.type == QAccessible::Focus)
                names << t.name;
        }
        return names;
    }
};

} // namespace testutil
