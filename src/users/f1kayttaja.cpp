// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/f1kayttaja.h"
#include "users/tekstit.h"

#include "toolkit/guard.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/shown.h"
#include "toolkit/textbox.h"
#include "toolkit/twips.h"
#include "users/fkayttaja.h"
#include "users/shared.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <algorithm>

// Asks for a user's name and writes it to the table käyttäjä, as a new row or over the name of the
// current user. The users dialog sets uusKayttaja before opening this one, and that flag picks the
// path in loading, saving and the check for a name already listed. The result goes back through
// shared state: kayttajaId tells which row was saved, and muutettu tells the users dialog to
// refill its list. Cancelling touches neither.
f1Kayttaja::f1Kayttaja(fKayttaja& kayttajat, QWidget* parent) : toolkit::Form(parent), m_kayttajat(kayttajat)
{
    setObjectName(QStringLiteral("f1Kayttaja"));
    setCaption(users::Tekstit::tr("Käyttäjä"));
    setClientSizeTwips(3165, 1530);

    Label1 = new toolkit::Label(QString(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setSingleBorder(true);
    toolkit::minimumSizeTwips(Label1, 3015, 495);

    Label2 = new toolkit::Label(users::Tekstit::tr("Kirjoita nimi"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    toolkit::minimumSizeTwips(Label2, 780, 195);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Text1 = new toolkit::TextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(users::Tekstit::tr("Nimi"));
    toolkit::minimumSizeTwips(Text1, 1455, 375);
    // The larger width wins, so the measured name width can widen the box but never shrink it
    // below the minimum set above.
    Text1->setMinimumWidth(std::max(Text1->minimumWidth(), nimenLeveys(*Text1) + 8));

    Command1 = new toolkit::CommandButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(users::Tekstit::tr("Klikkaa tästä, kun olet kirjoittanut nimesi"));
    Command1->setDefaultButton(true);
    toolkit::minimumSizeTwips(Command1, 1395, 495);

    Command2 = new toolkit::CommandButton(users::Tekstit::tr("Peruuta"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(users::Tekstit::tr("Klikkaa tästä, jos et halua lisätä/muuttaa nimeä"));
    Command2->setCancelButton(true);
    toolkit::minimumSizeTwips(Command2, 1395, 495);

    // The frame Label1 holds the request and the name box side by side, each
    // as wide as its text needs; the buttons below at its two ends.
    auto* kehys = new QHBoxLayout;
    kehys->setContentsMargins(toolkit::px(540), toolkit::px(60), toolkit::px(60), toolkit::px(60));
    kehys->setSpacing(toolkit::px(180));
    kehys->addWidget(Label2);
    kehys->addWidget(Text1, 1);
    auto* ruudukko = new QGridLayout;
    ruudukko->setContentsMargins(toolkit::px(60), toolkit::px(180), toolkit::px(90), toolkit::px(195));
    ruudukko->setVerticalSpacing(toolkit::px(165));
    ruudukko->addWidget(Label1, 0, 0, 1, 3);
    // Placed in the same cells as Label1, so that the label's border runs round the request and
    // the name box.
    ruudukko->addLayout(kehys, 0, 0, 1, 3);
    ruudukko->addWidget(Command1, 1, 0);
    // The empty middle column takes the spare width and pushes the two buttons apart.
    ruudukko->setColumnStretch(1, 1);
    ruudukko->addWidget(Command2, 1, 2);
    setFixedLayout(ruudukko, 3165, 1530);

    // Label1 shares its cells with Label2 and Text1 and must stay beneath them, or it would cover
    // them.
    Label1->lower();
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, toolkit::guarded([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, toolkit::guarded([this] { Command2_Click(); }));
}

void f1Kayttaja::Form_Load()
{
    centre();
    Text1->setMaxLength(nimenPituus());
    Text1->setFocus();
    // A new user has no row to read yet, so the box and m_entinen stay empty.
    if (m_kayttajat.uusKayttaja)
        return;
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    rs.setIndex(QStringLiteral("Primarykey"));
    // The row is there to be found: cMuuta_Click looks for it before it opens this dialog for a
    // renaming.
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kayttajaId)));
    const QVariant nimi = rs.field(QStringLiteral("nimi"));
    // The name as the list shows it: nothing after a NUL was typed.
    Text1->setText(nimi.isNull() ? QString() : toolkit::shownText(nimi.toString()));
    // Kept as stored, not as shown, because kaksoisnimiHyvaksytty compares it with the name about
    // to be saved. A null name counts as empty.
    m_entinen = nimi.isNull() ? QString() : nimi.toString();
    rs.close();
}

void f1Kayttaja::Command1_Click()
{
    // An empty name is refused with a beep; the dialog stays open and nothing is written.
    if (nimiOnTyhja(Text1->text())) {
        toolkit::beep();
        Text1->selectAll();
        return;
    }
    const QString nimi = tallennettavaNimi(Text1->text());
    // A second user of a name already in the list looks the same there:
    // asked first, and No (the default) leaves the name to be changed.
    if (!kaksoisnimiHyvaksytty(nimi)) {
        Text1->selectAll();
        Text1->setFocus();
        return;
    }
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    if (m_kayttajat.uusKayttaja) {
        rs.addNew();
        rs.setField(QStringLiteral("nimi"), nimi);
        rs.setField(QStringLiteral("taustaid"), QVariant::fromValue(static_cast<short>(1)));
        // The new row's kid is read before update and becomes the current user, so that the
        // refilled list selects the user just added.
        kayttajaId = rs.field(QStringLiteral("kid")).toInt();
    } else {
        rs.setIndex(QStringLiteral("Primarykey"));
        // The index must be set before seek, and seek must find the row before edit, which opens
        // that row for the new name.
        rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kayttajaId)));
        rs.edit();
        rs.setField(QStringLiteral("nimi"), nimi);
    }
    rs.update();
    rs.close();
    // Set only after the row is saved: if a step above throws, it stays false and nimiDialogi
    // leaves the list as it is.
    m_kayttajat.muutettu = true;
    unload();
}

// Searches the rows of the users list, not the table, and asks at the first match only: the answer
// is returned at once, so several namesakes still give one question.
bool f1Kayttaja::kaksoisnimiHyvaksytty(const QString& nimi)
{
    // A name left as it was is no second one, whoever else bears it.
    if (!m_kayttajat.uusKayttaja && nimi == m_entinen)
        return true;
    // Both sides are compared as shown and in capitals, so "matti" meets a listed "Matti" as
    // "MATTI".
    const QString haettu = toolkit::shownText(nimi).toUpper();
    const toolkit::ListBox& lista = *m_kayttajat.List1;
    for (int i = 0; i < lista.listCount(); ++i) {
        // The user being renamed may keep the name it has.
        if (!m_kayttajat.uusKayttaja && lista.itemData(i) == kayttajaId)
            continue;
        if (lista.itemText(i).toUpper() != haettu)
            continue;
        const QString kysymys =
            m_kayttajat.uusKayttaja
                ? users::Tekstit::tr("Listassa on jo käyttäjä %1.\r\nLisätäänkö silti toinen samanniminen käyttäjä?")
                : users::Tekstit::tr(
                      "Listassa on jo käyttäjä %1.\r\nAnnetaanko silti sama nimi toisellekin käyttäjälle?");
        // Any answer but Yes returns false, and Command1_Click then goes back to the name box
        // without saving.
        return toolkit::msgBox(kysymys.arg(toolkit::shownText(nimi)),
                               toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2) ==
               toolkit::answerYes;
    }
    return true;
}

void f1Kayttaja::Command2_Click()
{
    unload();
}
