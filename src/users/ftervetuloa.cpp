// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/ftervetuloa.h"
#include "users/tekstit.h"

#include "toolkit/guard.h"
#include "toolkit/msgbox.h"
#include "toolkit/textbox.h"
#include "toolkit/twips.h"
#include "users/shared.h"

#include <QBoxLayout>
#include <QFont>

#include <algorithm>

fTervetuloa::fTervetuloa(QWidget* parent) : toolkit::Form(parent)
{
    setObjectName(QStringLiteral("fTervetuloa"));
    setCaption(users::Tekstit::tr("Tervetuloa"));
    // The same measures are given to setFixedLayout below; change both together.
    setClientSizeTwips(4365, 2505);

    Label1 = new toolkit::Label(users::Tekstit::tr("Tervetuloa Lukujärjestys- ohjelmaan!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont iso(QStringLiteral("MS Sans Serif"));
    iso.setPointSizeF(13.5);
    iso.setBold(true);
    Label1->setFont(iso);
    Label1->setWordWrap(true);
    toolkit::minimumSizeTwips(Label1, 3915, 975);

    Label2 = new toolkit::Label(users::Tekstit::tr("Kirjoita nimesi, niin pääset aloittamaan."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    toolkit::minimumSizeTwips(Label2, 2775, 315);

    Text1 = new toolkit::TextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(users::Tekstit::tr("Nimi"));
    toolkit::minimumSizeTwips(Text1, 1035, 375);
    // The box keeps the larger of its size in twips and the width of a 30-character name, with 8
    // pixels to spare for what surrounds the text.
    Text1->setMinimumWidth(std::max(Text1->minimumWidth(), nimenLeveys(*Text1) + 8));

    COK = new toolkit::CommandButton(QStringLiteral("OK"), this);
    COK->setObjectName(QStringLiteral("COK"));
    COK->setToolTip(users::Tekstit::tr("Klikkaa tästä, kun olet kirjoittanut nimesi"));
    COK->setDefaultButton(true);
    toolkit::minimumSizeTwips(COK, 1335, 555);

    CPeru = new toolkit::CommandButton(users::Tekstit::tr("Peruuta"), this);
    CPeru->setObjectName(QStringLiteral("CPeru"));
    CPeru->setToolTip(users::Tekstit::tr("Paina tästä, jos et halua tehdä lukujärjestystä vielä"));
    CPeru->setCancelButton(true);
    toolkit::minimumSizeTwips(CPeru, 1335, 555);

    // The heading, the request and the name box one under another, so that
    // each shows whole in the desktop's font; the buttons at the corners.
    auto* sivu = new QVBoxLayout;
    sivu->setContentsMargins(toolkit::px(300), toolkit::px(180), toolkit::px(150), toolkit::px(150));
    sivu->setSpacing(toolkit::px(105));
    sivu->addWidget(Label1);
    sivu->addWidget(Label2);
    sivu->addWidget(Text1);
    sivu->addSpacing(toolkit::px(120));
    auto* napit = new QHBoxLayout;
    napit->addWidget(COK);
    // The stretch between the buttons takes up the spare width and holds them at opposite sides.
    napit->addStretch(1);
    napit->addWidget(CPeru);
    sivu->addLayout(napit);
    setFixedLayout(sivu, 4365, 2505);

    // Tab goes from the name to OK and then to Peruuta.
    setTabOrder(Text1, COK);
    setTabOrder(COK, CPeru);
    connect(COK, &QPushButton::clicked, this, toolkit::guarded([this] { COK_Click(); }));
    connect(CPeru, &QPushButton::clicked, this, toolkit::guarded([this] { CPeru_Click(); }));
}

void fTervetuloa::Form_Load()
{
    centre();
    // Asked here and not in the constructor: nimenPituus reads the limit from the user table, so
    // kanta must be open by the time the form loads.
    Text1->setMaxLength(nimenPituus());
    Text1->setFocus();
}

// Writes two records, the user first, because the settings record has to hold the new user's kid.
void fTervetuloa::COK_Click()
{
    // Blanks alone are no name: the caption would read "Lukujärjestys:".
    if (nimiOnTyhja(Text1->text())) {
        toolkit::beep();
        // With the blanks selected, the next key typed replaces them.
        Text1->selectAll();
        return;
    }
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    rs.addNew();
    rs.setField(QStringLiteral("nimi"), tallennettavaNimi(Text1->text()));
    rs.setField(QStringLiteral("taustaid"), QVariant::fromValue(static_cast<short>(0)));
    // Read between addNew and update, while the new record is the one being worked on; this counts
    // on addNew having given it a kid. The global then names the new user as the current one.
    kayttajaId = rs.field(QStringLiteral("kid")).toInt();
    rs.update();
    rs.close();

    store::Recordset asetus = kanta->openRecordset(QStringLiteral("Asetus"), store::Recordset::Table);
    // Adds the settings record that muistaViimeinenKayttaja later finds with moveFirst and edits,
    // so that function depends on this step having been done.
    asetus.addNew();
    asetus.setField(QStringLiteral("viimkäyttäjä"), QVariant(static_cast<int>(kayttajaId)));
    asetus.update();
    asetus.close();

    unload();
}

void fTervetuloa::CPeru_Click()
{
    // Nothing has been written by now, and kayttajaId keeps the value it had before the dialog
    // opened.
    unload();
}
