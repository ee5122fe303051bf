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
#include <QStyle>

fPalauta::fPalauta(Paaikkuna& paaikkuna, QWidget* parent) : toolkit::Form(parent), m_paaikkuna(paaikkuna)
{
    setObjectName(QStringLiteral("fPalauta"));
    setCaption(QStringLiteral("Palauta varmuuskopio"));
    setClientSizeTwips(9600, 3900);

    auto* ohje = new QLabel(QStringLiteral("Valitse päivä, jonka tiedot palautetaan. Nykyiset tiedot jäävät "
                                           "varmuuskopioksi, joten palautuksen voi perua."),
                            this);
    ohje->setWordWrap(true);

    List1 = new toolkit::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Varmuuskopiot"));
    toolkit::minimumSizeTwips(List1, 9000, 2400);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideRight);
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
    setFixedLayout(ruudukko, 9600, 3900);

    connect(List1, &toolkit::ListBox::click, this, [this] { cPalauta->setEnabled(List1->listIndex() >= 0); });
    connect(List1, &QAbstractItemView::activated, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cPalauta, &QPushButton::clicked, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cPeruuta, &QPushButton::clicked, this, [this] { unload(); });
}

namespace {

QString alkuteksti(const varmuuskopiot::Varmuuskopio& v)
{
    QString t = QLocale(QLocale::Finnish, QLocale::Finland).toString(v.paiva, QStringLiteral("d.M.yyyy"));
    if (v.ennenLokia)
        t += QStringLiteral(", ennen keskeytystä");
    return t + QStringLiteral(": ");
}

} // namespace

QString fPalauta::teksti(const varmuuskopiot::Varmuuskopio& v)
{
    const QString t = alkuteksti(v);
    if (!v.luettava)
        return t + QStringLiteral("tiedosto ei ole luettavissa");
    if (v.kayttajat.isEmpty())
        return t + QStringLiteral("ei käyttäjiä");
    return t + v.kayttajat.join(QStringLiteral(", "));
}

QString fPalauta::teksti(const varmuuskopiot::Varmuuskopio& v, const QFontMetrics& fm, int leveys)
{
    const QString koko = teksti(v);
    if (fm.horizontalAdvance(koko) <= leveys || !v.luettava || v.kayttajat.isEmpty())
        return fm.elidedText(koko, Qt::ElideRight, leveys);
    const QString t = alkuteksti(v);
    const int n = int(v.kayttajat.size());
    for (int k = n - 1; k >= 1; --k) {
        const QString ehdokas = t + v.kayttajat.mid(0, k).join(QStringLiteral(", ")) +
                                QStringLiteral(" ja %1 muuta").arg(n - k);
        if (fm.horizontalAdvance(ehdokas) <= leveys)
            return ehdokas;
    }
    // Not even the first name fits whole beside the others' count.
    const QString loppu = n > 1 ? QStringLiteral(" ja %1 muuta").arg(n - 1) : QString();
    const int tilaa = leveys - fm.horizontalAdvance(t) - fm.horizontalAdvance(loppu);
    if (tilaa <= fm.horizontalAdvance(QStringLiteral("MM…")))
        return fm.elidedText(koko, Qt::ElideRight, leveys);
    return t + fm.elidedText(v.kayttajat.first(), Qt::ElideRight, tilaa) + loppu;
}

void fPalauta::Form_Load()
{
    centre();
    m_kopiot = varmuuskopiot::luettelo(kantaPolku);
    List1->clear();
    // Each entry within the list's width, without a horizontal scroll bar
    // (the room of a vertical one and the item's margins left free); the
    // whole text in its tool tip.
    const int leveys = List1->width() - 2 * List1->frameWidth() -
                       List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List1) -
                       2 * List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1) - toolkit::px(90);
    for (const varmuuskopiot::Varmuuskopio& v : m_kopiot) {
        List1->addItem(teksti(v, List1->fontMetrics(), leveys));
        List1->setItemToolTip(List1->count() - 1, teksti(v));
    }
    // With no backups the list says so in its usual text colour (a disabled
    // list greyed it out to 1.6:1); the notice cannot be chosen.
    if (m_kopiot.isEmpty()) {
        List1->addItem(QStringLiteral("Varmuuskopioita ei vielä ole."));
        List1->setItemSelectable(0, false);
    }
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
