// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: every command of the command table in the menu of its group,
// with its key. The menus' own keys (Alt and a letter) leave Alt+A, Alt+B and
// Alt+K to the weeks and the users.
#include "timetable/fviikkari.h"

#include "toolkit/toolbar.h"
#include "toolkit/twips.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

#include <utility>

namespace
{

// Alt pressed and released alone would put the focus on the menu bar. Qt
// takes Alt+A (or B, K) for that too: the shortcut eats the letter before
// the menu bar sees it, so that after Alt+B the focus left the grid for the
// menu bar. F10 and Alt with a menu's letter open the menus.
class EiAltinValintaa : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void fViikkari::rakennaValikkorivi()
{
    Valikkorivi = new QMenuBar(this);
    Valikkorivi->setObjectName(QStringLiteral("Valikkorivi"));
    Valikkorivi->setAccessibleName(tr("Valikot"));
    auto* tyyli = new EiAltinValintaa;
    tyyli->setParent(Valikkorivi);
    Valikkorivi->setStyle(tyyli);
    // The group of the command table, and its menu's title.
    const std::pair<const char*, QString> ryhmat[] = {
        {"Tiedosto", tr("&Tiedosto")}, {"Muokkaa", tr("&Muokkaa")},     {"Viikko", tr("&Viikko")},
        {"Näytä", tr("&Näytä")},       {"Käyttäjät", tr("Kä&yttäjät")}, {"Ohje", tr("&Ohje")},
    };
    const QList<QAction*> kaikki = komennot();
    for (const auto& [ryhma, otsikko] : ryhmat) {
        QMenu* valikko = Valikkorivi->addMenu(otsikko);
        valikko->setObjectName(QStringLiteral("valikko") + QString::fromUtf8(ryhma));
        valikko->setAccessibleName(QString(otsikko).remove(QLatin1Char('&')));
        connect(valikko, &QMenu::aboutToShow, this, [this] { paivitaKomennot(); });
        // The weeks, and the pictures, are each one choice of a set.
        QActionGroup* joukko = nullptr;
        for (QAction* a : kaikki) {
            if (a->property("ryhma").toString() != QString::fromUtf8(ryhma))
                continue;
            if (a->property("erotinValikossa").toBool() && !valikko->isEmpty())
                valikko->addSeparator();
            if (!a->property("kohdistettu").toBool()) {
                valikko->addAction(a);
            } else {
                // A command on the control in use (its keys sent to it, the
                // focus moved on from it) runs once the menu has closed and
                // given the focus back: from an entry of its own, which names
                // the key after a tab, where a menu shows a command's key.
                QAction* nimetty =
                    valikko->addAction(a->icon(), a->text() + QLatin1Char('\t') + a->property("nappain").toString());
                nimetty->setObjectName(a->objectName() + QStringLiteral("Valikossa"));
                connect(nimetty, &QAction::triggered, a, &QAction::trigger, Qt::QueuedConnection);
            }
            if (a->property("painike").isValid()) {
                if (!joukko) {
                    joukko = new QActionGroup(valikko);
                    joukko->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                joukko->addAction(a);
            } else {
                joukko = nullptr;
            }
        }
    }
    // F10 opens the first menu, as in other desktop programs.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] {
        if (!Valikkorivi->actions().isEmpty())
            Valikkorivi->setActiveAction(Valikkorivi->actions().first());
    });
    setMinimumSize(toolkit::px(9585), toolkit::px(6735) + valikkorivinKorkeus());
}

int fViikkari::valikkorivinKorkeus() const
{
    return Valikkorivi && !Valikkorivi->isHidden() ? Valikkorivi->sizeHint().height() : 0;
}

QRect fViikkari::asiakasalue() const
{
    const int ylla = valikkorivinKorkeus();
    return QRect(0, ylla, width(), height() - ylla);
}
