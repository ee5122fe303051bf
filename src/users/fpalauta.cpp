// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/fpalauta.h"

#include "toolkit/guard.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/textbox.h"
#include "toolkit/twips.h"
#include "users/shared.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

fPalauta::fPalauta(Paaikkuna& paaikkuna, QWidget* parent) : toolkit::Form(parent), m_paaikkuna(paaikkuna)
{
    setObjectName(QStringLiteral("fPalauta"));
    setCaption(QStringLiteral("Palauta varmuuskopio"));
    setClientSizeTwips(6000, 3900);

    auto* ohje = new QLabel(QStringLiteral("Valitse päivä, jonka tiedot palautetaan. Nykyiset tiedot jäävät "
                                           "varmuuskopioksi, joten palautuksen voi perua."),
                            this);
    ohje->setWordWrap(true);

    List1 = new toolkit::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Varmuuskopiot"));
    toolkit::minimumSizeTwips(List1, 5400, 2400);
    ohje->setBuddy(List1);

    cPalauta = new toolkit::CommandButton(QStringLiteral("Palauta"), this);
    cPalauta->setObjectName(QStringLiteral("cPalauta"));
    cPalauta->setToolTip(QStringLiteral("Palauta valitun päivän tiedot"));
    cPalauta->setDefaultButton(true);
    cPalauta->setEnabled(false);
    toolkit::minimumSizeTwips(cPalauta, 1215, 495);
    cPeruuta = new toolkit::CommandButton(QStringLiteral("Peruuta"), this);
    cPeruuta->setObjectName(QStringLiteral("cPeruuta"));
    cPeruuta->setCancelButton(true);
    toolkit::minimumSizeTwips(cPeruuta, 1215, 495);

    auto* ruudukko = new QGridLayout;
    ruudukko->setContentsMargins(toolkit::px(240), toolkit::px(180), toolkit::px(240), toolkit::px(180));
    ruudukko->setVerticalSpacing(toolkit::px(105));
    ruudukko->addWidget(ohje, 0, 0, 1, 3);
    ruudukko->addWidget(List1, 1, 0, 1, 3);
    ruudukko->setColumnStretch(0, 1);
    ruudukko->addWidget(cPalauta, 2, 1);
    ruudukko->addWidget(cPeruuta, 2, 2);
    setFixedLayout(ruudukko, 6000, 3900);

    connect(List1, &toolkit::ListBox::click, this, [this] { cPalauta->setEnabled(List1->listIndex() >= 0); });
    connect(List1, &QListWidget::itemActivated, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cPalauta, &QPushButton::clicked, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cPeruuta, &QPushButton::clicked, this, [this] { unload(); });
}

QString fPalauta::teksti(const varmuuskopiot::Varmuuskopio& v)
{
    QString t = QLocale(QLocale::Finnish, QLocale::Finland).toString(v.paiva, QStringLiteral("d.M.yyyy"));
    if (v.ennenLokia)
        t += QStringLiteral(", ennen keskeytystä");
    t += QStringLiteral(": ");
    if (!v.luettava)
        return t + QStringLiteral("tiedosto ei ole luettavissa");
    if (v.kayttajat.isEmpty())
        return t + QStringLiteral("ei käyttäjiä");
    return t + v.kayttajat.join(QStringLiteral(", "));
}

void fPalauta::Form_Load()
{
    centre();
    m_kopiot = varmuuskopiot::luettelo(kantaPolku);
    List1->clear();
    for (const varmuuskopiot::Varmuuskopio& v : m_kopiot)
        List1->addItem(teksti(v));
    if (m_kopiot.isEmpty())
        List1->addItem(QStringLiteral("Varmuuskopioita ei vielä ole."));
    List1->setEnabled(!m_kopiot.isEmpty());
    // The newest is chosen: Enter asks about it, and the question's default
    // is No.
    if (!m_kopiot.isEmpty())
        List1->setListIndex(0);
    List1->setFocus();
}

void fPalauta::cPalauta_Click()
{
    const int i = List1->listIndex();
    if (i < 0 || i >= m_kopiot.size()) {
        toolkit::beep();
        return;
    }
    const varmuuskopiot::Varmuuskopio& v = m_kopiot[i];
    const QString paiva = QLocale(QLocale::Finnish, QLocale::Finland).toString(v.paiva, QStringLiteral("d.M.yyyy"));
    if (toolkit::msgBox(QStringLiteral("Palautetaanko päivän %1 tiedot? Nykyiset tiedot jäävät varmuuskopioksi.").arg(paiva),
                        toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2) != toolkit::answerYes)
        return;
    if (m_paaikkuna.palautaVarmuuskopio(v.polku))
        unload();
}
