// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/fkayttaja.h"
#include "users/tekstit.h"

#include "store/viikko.h"
#include "toolkit/guard.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/shown.h"
#include "toolkit/textbox.h"
#include "toolkit/twips.h"
#include "users/f1kayttaja.h"
#include "users/fpalauta.h"
#include "users/shared.h"

#include <QGridLayout>
#include <QScrollBar>

#include <algorithm>

fKayttaja::fKayttaja(Paaikkuna& paaikkuna, QWidget* parent) : toolkit::Form(parent), m_paaikkuna(paaikkuna)
{
    setObjectName(QStringLiteral("fKayttaja"));
    setCaption(users::Tekstit::tr("Käyttäjät"));
    setClientSizeTwips(3180, 3075);

    List1 = new toolkit::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setToolTip(users::Tekstit::tr("Valitse tästä nimesi, tai paina Uusi, jos nimesi ei ole vielä listassa."));
    List1->setAccessibleName(users::Tekstit::tr("Käyttäjät"));
    // Going through the names with the arrows does not switch the user at
    // each one (the week on screen and the stored last user would change at
    // every key): Space or Enter chooses, as a click does; Enter then closes
    // the dialog as before.
    List1->setKeysChoose(false);
    toolkit::minimumSizeTwips(List1, 1395, 2010);
    // A name of 30 characters shows whole beside the scroll bar.
    List1->setMinimumWidth(std::max(List1->minimumWidth(), nimenLeveys(*List1) + 2 * List1->frameWidth() +
                                                               List1->verticalScrollBar()->sizeHint().width() + 8));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto nappi = [this](const char* nimi, const QString& teksti, const QString& vihje) {
        auto* b = new toolkit::CommandButton(teksti, this);
        b->setObjectName(QString::fromLatin1(nimi));
        b->setToolTip(vihje);
        toolkit::minimumSizeTwips(b, 1215, 495);
        return b;
    };
    cUusi = nappi("cUusi", users::Tekstit::tr("Uusi"), users::Tekstit::tr("Lisää uusi käyttäjä ja lukujärjestys"));
    cMuuta = nappi("cMuuta", users::Tekstit::tr("Muuta"), users::Tekstit::tr("Muuta nimeä"));
    cPoista = nappi("cPoista", users::Tekstit::tr("Poista"), users::Tekstit::tr("Poista käyttäjä ja lukujärjestys"));
    cMuuta->setEnabled(false);
    cPoista->setEnabled(false);

    cPalauta = nappi("cPalauta", users::Tekstit::tr("Palauta varmuuskopio…"),
                     users::Tekstit::tr("Palauta päivän tiedot varmuuskopiosta (Ctrl+R)"));

    Command1 = new toolkit::CommandButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(users::Tekstit::tr("OK, klikkaa lopuksi tästä"));
    Command1->setDefaultButton(true);
    Command1->setCancelButton(true);
    toolkit::minimumSizeTwips(Command1, 1395, 495);

    // The list at the left with the OK below it, the three buttons in a
    // column at its right.
    auto* ruudukko = new QGridLayout;
    ruudukko->setContentsMargins(toolkit::px(240), toolkit::px(180), toolkit::px(165), toolkit::px(180));
    ruudukko->setHorizontalSpacing(toolkit::px(165));
    ruudukko->setVerticalSpacing(toolkit::px(105));
    ruudukko->addWidget(List1, 0, 0, 4, 1);
    ruudukko->addWidget(cUusi, 0, 1);
    ruudukko->addWidget(cMuuta, 1, 1);
    ruudukko->addWidget(cPoista, 2, 1);
    ruudukko->setRowStretch(3, 1);
    ruudukko->setRowMinimumHeight(4, toolkit::px(105));
    ruudukko->addWidget(Command1, 5, 0, Qt::AlignLeft);
    ruudukko->addWidget(cPalauta, 5, 1);
    setFixedLayout(ruudukko, 3180, 3075);

    setTabOrder(List1, cUusi);
    setTabOrder(cUusi, cMuuta);
    setTabOrder(cMuuta, cPoista);
    setTabOrder(cPoista, Command1);
    setTabOrder(Command1, cPalauta);

    // A click the user makes arrives guarded already; one raised by setting
    // the index passes its failure to whoever set it.
    connect(List1, &toolkit::ListBox::click, this, [this] { List1_Click(); });
    connect(cUusi, &QPushButton::clicked, this, toolkit::guarded([this] { cUusi_Click(); }));
    connect(cMuuta, &QPushButton::clicked, this, toolkit::guarded([this] { cMuuta_Click(); }));
    connect(cPoista, &QPushButton::clicked, this, toolkit::guarded([this] { cPoista_Click(); }));
    connect(cPalauta, &QPushButton::clicked, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(Command1, &QPushButton::clicked, this, toolkit::guarded([this] { Command1_Click(); }));
}

void fKayttaja::Form_Load()
{
    centre();
    List1->clear();
    taytaLista(*List1, QStringLiteral("käyttäjä"), QStringLiteral("nimi"), QString(), QStringLiteral("kid"));
    // The list opens on the user now shown, selected and ready for the
    // arrow keys, without choosing anew (the week on screen stays); Muuta
    // and Poista, which act on that user, are then ready too. With nobody
    // to mark, the keyboard starts from the first entry.
    const int oma = etsiRivi(*List1, kayttajaId);
    if (oma >= 0) {
        List1->markSelected(oma);
        cMuuta->setEnabled(true);
        cPoista->setEnabled(true);
    } else if (List1->count() > 0) {
        List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    List1->setFocus();
}

void fKayttaja::List1_Click()
{
    // A cleared selection (a refill that no longer holds the user) chooses
    // nobody.
    if (List1->listIndex() < 0)
        return;
    kayttajaId = List1->itemData(List1->listIndex());
    m_paaikkuna.haeLukkari(kayttajaId, m_paaikkuna.aloitusviikko(kayttajaId));

    muistaViimeinenKayttaja(kayttajaId);

    cUusi->setEnabled(true);
    cPoista->setEnabled(true);
    cMuuta->setEnabled(true);
}

void fKayttaja::nimiDialogi(bool uusi)
{
    uusKayttaja = uusi;
    muutettu = false;
    {
        f1Kayttaja nimi(*this, this);
        nimi.showModal();
    }
    if (!muutettu)
        return;
    List1->clear();
    taytaLista(*List1, QStringLiteral("käyttäjä"), QStringLiteral("nimi"), QString(), QStringLiteral("kid"));
    List1->setListIndex(etsiRivi(*List1, kayttajaId));
}

void fKayttaja::cUusi_Click()
{
    nimiDialogi(true);
}

void fKayttaja::cMuuta_Click()
{
    // After a failed refill the current user may be gone: there is no name
    // to change then.
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    rs.setIndex(QStringLiteral("Primarykey"));
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kayttajaId)));
    const bool puuttuu = rs.noMatch();
    rs.close();
    if (puuttuu) {
        toolkit::beep();
        return;
    }
    nimiDialogi(false);
}

void fKayttaja::cPoista_Click()
{
    if (List1->listCount() < 2) {
        toolkit::beep();
        return;
    }
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    rs.setIndex(QStringLiteral("Primarykey"));
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kayttajaId)));
    if (rs.noMatch()) {
        rs.close();
        toolkit::beep();
        return;
    }
    const QVariant nimi = rs.field(QStringLiteral("nimi"));
    const QString kysymys = users::Tekstit::tr("Haluatko varmasti poistaa käyttäjän %1 ja hänen lukujärjestyksensä?")
                                .arg(nimi.isNull() ? QString() : toolkit::shownText(nimi.toString()));
    if (toolkit::msgBox(kysymys, toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2) !=
        toolkit::answerYes) {
        rs.close();
        return;
    }
    const QString lause = store::deleteQuery(kayttajaId);

    // From here on a failing step is passed over and the next one runs.
    toolkit::passOver([&] { kanta->deleteQueryDef(QStringLiteral("qTmp")); });
    toolkit::passOver([&] { kanta->createQueryDef(QStringLiteral("qTmp"), lause); });
    // The stored query stays in the file as it always has, but the rows that
    // go are decided here: a qTmp that survived a failed replacement (one
    // planted for another pupil's id) is never what runs.
    toolkit::passOver([&] { kanta->deleteUserLessons(kayttajaId); });
    toolkit::passOver([&] { rs.deleteRecord(); });
    toolkit::passOver([&] { m_paaikkuna.kayttajaPoistettu(kayttajaId); });
    toolkit::passOver([&] { rs.close(); });
    toolkit::passOver([&] { List1->clear(); });
    toolkit::passOver([&] {
        taytaLista(*List1, QStringLiteral("käyttäjä"), QStringLiteral("nimi"), QString(), QStringLiteral("kid"));
    });
    toolkit::passOver([&] { List1->setListIndex(0); });
}

void fKayttaja::Command1_Click()
{
    unload();
}

void fKayttaja::cPalauta_Click()
{
    {
        fPalauta palautus(m_paaikkuna, this);
        palautus.showModal();
    }
    // The users may be others now: the list as on opening.
    cMuuta->setEnabled(false);
    cPoista->setEnabled(false);
    Form_Load();
}
