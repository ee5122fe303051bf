// SPDX-License-Identifier: GPL-3.0-or-later
// The command toolbar: users, weeks, clipboard, printing, help, closing.
#include "timetable/fviikkari.h"

#include "timetable/features/tulostus.h"
#include "toolkit/folders.h"
#include "toolkit/help.h"
#include "toolkit/keys.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"
#include "users/fkayttaja.h"

#include <QGuiApplication>

#include <functional>

namespace {

// Every step of the handler is passed over when it fails.
void vaihe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

void fViikkari::Toolbar2_ButtonClick(toolkit::ToolbarButton* Button)
{
    QString key;
    vaihe([&] { key = Button->key(); });

    if (key == QLatin1String("A")) {
        vaihe([&] { Toolbar2->button(QStringLiteral("B"))->setValue(0); });
        vaihe([&] { Toolbar2->button(QStringLiteral("A"))->setValue(1); });
        vaihe([&] { haeLukkari(kayttajaId, 1); });
    } else if (key == QLatin1String("B")) {
        vaihe([&] { Toolbar2->button(QStringLiteral("A"))->setValue(0); });
        vaihe([&] { Toolbar2->button(QStringLiteral("B"))->setValue(1); });
        vaihe([&] { haeLukkari(kayttajaId, 2); });
    } else if (key == QLatin1String("Kayttaja")) {
        vaihe([&] {
            fKayttaja kayttajat(*this, this);
            kayttajat.showModal();
        });
    } else if (key == QLatin1String("Tulosta")) {
        // With Shift held the button opens the preview and the print dialog.
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            vaihe([&] { m_tulostus->esikatsele(); });
        else
            vaihe([&] { m_tulostus->tulosta(); });
    } else if (key == QLatin1String("Sulje")) {
        vaihe([&] { unload(); });
    } else if (key == QLatin1String("Leikkaa")) {
        vaihe([&] { toolkit::sendKeys(QStringLiteral("^x")); });
    } else if (key == QLatin1String("Kopioi")) {
        vaihe([&] { toolkit::sendKeys(QStringLiteral("^c")); });
    } else if (key == QLatin1String("Liita")) {
        vaihe([&] { toolkit::sendKeys(QStringLiteral("^v")); });
    } else if (key == QLatin1String("Ohje")) {
        vaihe([&] { toolkit::showHelp(nativeHandle(), toolkit::resourceFolder() + QStringLiteral("/viikkari.hlp"), 3, 0); });
    }
}
