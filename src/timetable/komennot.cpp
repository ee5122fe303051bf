// SPDX-License-Identifier: GPL-3.0-or-later
// The command toolbar: users, weeks, clipboard, printing, help, closing.
#include "timetable/fviikkari.h"

#include "timetable/features/tulostus.h"
#include "toolkit/folders.h"
#include "toolkit/guard.h"
#include "toolkit/help.h"
#include "toolkit/keys.h"
#include "toolkit/kieli.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"
#include "users/fkayttaja.h"

#include <QGuiApplication>

// Every step of the handler is passed over when it fails.
void fViikkari::Toolbar2_ButtonClick(toolkit::ToolbarButton* Button)
{
    // The key stays empty if reading it fails; no branch below matches an empty key, so the click
    // then does nothing.
    QString key;
    toolkit::passOver([&] { key = Button->key(); });

    if (key == QLatin1String("A")) {
        // The two week buttons behave as a pair: the other one is released before this one is
        // pressed. Each step has its own passOver, so a failure at a button still lets haeLukkari
        // run. The second argument is the week, 1 for A and 2 for B, with the user left as it is.
        toolkit::passOver([&] { Toolbar2->button(QStringLiteral("B"))->setValue(0); });
        toolkit::passOver([&] { Toolbar2->button(QStringLiteral("A"))->setValue(1); });
        toolkit::passOver([&] { haeLukkari(kayttajaId, 1); });
    } else if (key == QLatin1String("B")) {
        toolkit::passOver([&] { Toolbar2->button(QStringLiteral("A"))->setValue(0); });
        toolkit::passOver([&] { Toolbar2->button(QStringLiteral("B"))->setValue(1); });
        toolkit::passOver([&] { haeLukkari(kayttajaId, 2); });
    } else if (key == QLatin1String("Kayttaja")) {
        toolkit::passOver([&] {
            // A local object, so the dialog is gone as soon as showModal returns and a new one is
            // built for each click.
            fKayttaja kayttajat(*this, this);
            kayttajat.showModal();
        });
    } else if (key == QLatin1String("Tulosta")) {
        // With Shift held the button opens the preview and the print dialog.
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            toolkit::passOver([&] { m_tulostus->esikatsele(); });
        else
            toolkit::passOver([&] { m_tulostus->tulosta(); });
    } else if (key == QLatin1String("Sulje")) {
        toolkit::passOver([&] { unload(); });
    } else if (key == QLatin1String("Leikkaa")) {
        // The clipboard commands work by sending keystrokes, so they do not name a target field.
        // The rows for them in komentotaulu leave the same keys unbound, which keeps a window
        // shortcut from answering with another click.
        toolkit::passOver([&] { toolkit::sendKeys(QStringLiteral("^x")); });
    } else if (key == QLatin1String("Kopioi")) {
        toolkit::passOver([&] { toolkit::sendKeys(QStringLiteral("^c")); });
    } else if (key == QLatin1String("Liita")) {
        toolkit::passOver([&] { toolkit::sendKeys(QStringLiteral("^v")); });
    } else if (key == QLatin1String("Ohje")) {
        toolkit::passOver([&] {
            // The help in the program's language.
            toolkit::showHelp(nativeHandle(), toolkit::helpFileFor(toolkit::resourceFolder(), toolkit::kieli()), 3, 0);
        });
    }
}
