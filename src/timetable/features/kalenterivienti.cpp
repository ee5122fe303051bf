// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/kalenterivienti.h"
#include "timetable/tekstit.h"

#include "timetable/features/kalenteri.h"
#include "timetable/features/nakyma.h"
#include "timetable/features/viikkorivit.h"
#include "timetable/features/viikot.h"
#include "toolkit/clock.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/msgbox.h"
#include "toolkit/printer.h"
#include "users/shared.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace
{

// Exports the shown user's timetable to a calendar file, from the questions to the closing
// message. vie() asks for the dates and the path, reads both weeks, has kalenteritiedosto() build
// the bytes and lets kirjoita() save them. Cancelling either question ends the export with nothing
// written. viikonTunnit() puts each stored row at the same index of three parallel lists, where a
// start that is not a time becomes an invalid QTime.
Kalenteriviikko viikonTunnit(std::int32_t kid, std::int16_t vko)
{
    Kalenteriviikko v;
    for (const auto& [tunti, arvot] : lueViikko(kid, vko)) {
        v.tunnit.push_back(tunti);
        v.alut.push_back(!arvot.empty() && arvot[0].typeId() == QMetaType::QTime ? arvot[0].toTime() : QTime());
        std::vector<QString> tekstit;
        // Value 0 is the start time, so the day texts begin at 1 and Monday lands at index 0.
        for (std::size_t i = 1; i < arvot.size(); ++i)
            tekstit.push_back(arvot[i].toString());
        v.tekstit.push_back(std::move(tekstit));
    }
    return v;
}

// Gives an empty name when no row has this kid; the proposed file name then goes without one.
QString kayttajanNimi(std::int32_t kid)
{
    QString nimi;
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
    if (!rs.noMatch())
        nimi = rs.field(QStringLiteral("nimi")).toString();
    rs.close();
    return nimi;
}

} // namespace

// kysyTiedosto may be empty: kysyPolku() then shows the ordinary file dialog.
Kalenterivienti::Kalenterivienti(Nakyma& nakyma, const Viikot& viikot, Tiedostokysymys kysyTiedosto)
    : m_nakyma(nakyma), m_viikot(viikot), m_kysyTiedosto(std::move(kysyTiedosto))
{
}

void Kalenterivienti::vie()
{
    // The weeks are read by user and week number, not from the grid's cells, so an edit still open
    // in a cell has to be stored first or the file would lack it.
    m_nakyma.ruudukko().storePendingEdit();
    const std::int32_t kid = m_nakyma.naytettyKayttaja();
    if (kid == 0 || !kanta)
        return;
    const std::optional<Valinta> valinta = kysyPaivat(kid);
    if (!valinta)
        return;
    // Store errors from reading the user or the weeks, and from the calendar module's writing, end
    // in the one message below. Errors in saving the file are reported by kirjoita() itself.
    try {
        Kalenterilukkari lukkari;
        lukkari.kid = kid;
        lukkari.nimi = kayttajanNimi(kid);
        // Named after the user, as the PDF file is, so that brothers and
        // sisters do not write over each other's files.
        const QString polku =
            kysyPolku(QDir(toolkit::documentsFolder()).filePath(kalenteriTiedostonNimi(lukkari.nimi)));
        if (polku.isEmpty())
            return;
        // Index 0 is the A week, stored as week 1, and index 1 the B week, stored as week 2.
        // kalenteritiedosto() counts on this when it compares a day's week with the index plus
        // one.
        lukkari.viikot[0] = viikonTunnit(kid, 1);
        lukkari.viikot[1] = viikonTunnit(kid, 2);
        kirjoita(polku, kalenteritiedosto(lukkari, valinta->alku, valinta->loppu, valinta->aPariteetti,
                                          QDateTime::currentDateTimeUtc()));
    } catch (const store::Error& e) {
        toolkit::msgBox(timetable::Tekstit::tr("Kalenteriin vieminen ei onnistunut: ") + e.description(),
                        toolkit::mbExclamation);
    }
}

std::optional<Kalenterivienti::Valinta> Kalenterivienti::kysyPaivat(std::int32_t kid) const
{
    const QDate tanaan = m_nakyma.kello().today();
    // Empty until the user has told which weeks are A weeks; the dialog then asks for it too.
    const std::optional<int> tunnettu = m_viikot.aViikkojenPariteetti(kid);

    // The dialog lives on the stack and owns its widgets, so the date fields and radio buttons can
    // still be read after exec() returns, until this function ends.
    QDialog ikkuna(m_nakyma.ikkuna(),
                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ikkuna.setObjectName(QStringLiteral("fKalenteri"));
    ikkuna.setWindowTitle(timetable::Tekstit::tr("Vie kalenteriin"));
    auto* pohja = new QVBoxLayout(&ikkuna);
    auto* ohje = new QLabel(timetable::Tekstit::tr("Lukujärjestyksen tunnit viedään kalenteritiedostoon (.ics) "
                                                   "joka toisella viikolla toistuvina tapahtumina."),
                            &ikkuna);
    ohje->setWordWrap(true);
    pohja->addWidget(ohje);
    auto* lomake = new QFormLayout;
    auto* alku = new QDateEdit(tanaan, &ikkuna);
    alku->setObjectName(QStringLiteral("Alku"));
    alku->setCalendarPopup(true);
    // Proposes the rest of the term: opened on 10 October, the field shows 21 December.
    auto* loppu = new QDateEdit(lukukaudenLoppu(tanaan), &ikkuna);
    loppu->setObjectName(QStringLiteral("Loppu"));
    loppu->setCalendarPopup(true);
    lomake->addRow(timetable::Tekstit::tr("&Alkaen:"), alku);
    lomake->addRow(timetable::Tekstit::tr("&Päättyen:"), loppu);
    QRadioButton* onA = nullptr;
    QRadioButton* onB = nullptr;
    // The buttons exist only when the parity is unknown and stay null otherwise. The week on
    // screen decides which one is checked at first, so one of them is always chosen.
    if (!tunnettu) {
        onA = new QRadioButton(timetable::Tekstit::tr("Tämä viikko on A-viikko"), &ikkuna);
        onA->setObjectName(QStringLiteral("OnA"));
        onB = new QRadioButton(timetable::Tekstit::tr("Tämä viikko on B-viikko"), &ikkuna);
        onB->setObjectName(QStringLiteral("OnB"));
        (m_nakyma.naytettyViikko() == 2 ? onB : onA)->setChecked(true);
        lomake->addRow(timetable::Tekstit::tr("Viikko:"), onA);
        lomake->addRow(QString(), onB);
    }
    pohja->addLayout(lomake);
    auto* napit = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ikkuna);
    napit->button(QDialogButtonBox::Ok)->setText(timetable::Tekstit::tr("Vie"));
    napit->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Vie"));
    napit->button(QDialogButtonBox::Cancel)->setText(timetable::Tekstit::tr("Peruuta"));
    pohja->addWidget(napit);
    QObject::connect(napit, &QDialogButtonBox::accepted, &ikkuna, [&] {
        // Returning without accept() keeps the dialog open with the dates as typed. Equal dates
        // pass, for an export of a single day.
        if (loppu->date() < alku->date()) {
            toolkit::msgBox(timetable::Tekstit::tr("Päättymispäivä on ennen alkamispäivää."), toolkit::mbExclamation);
            return;
        }
        ikkuna.accept();
    });
    QObject::connect(napit, &QDialogButtonBox::rejected, &ikkuna, &QDialog::reject);
    if (ikkuna.exec() != QDialog::Accepted)
        return std::nullopt;

    // The question is about the current week, so the answer is combined with today's date and not
    // with the chosen first day. In ISO week 41, answering B makes the even weeks the A weeks.
    const int pariteetti = tunnettu ? *tunnettu : ::aViikkojenPariteetti(tanaan, onB && onB->isChecked() ? 2 : 1);
    return Valinta{alku->date(), loppu->date(), pariteetti};
}

QString Kalenterivienti::kysyPolku(const QString& ehdotus) const
{
    // Either way an empty path means that the user cancelled, and vie() stops on it.
    if (m_kysyTiedosto)
        return m_kysyTiedosto(ehdotus);
    return QFileDialog::getSaveFileName(m_nakyma.ikkuna(), timetable::Tekstit::tr("Vie kalenteriin"), ehdotus,
                                        timetable::Tekstit::tr("Kalenteritiedostot (*.ics)"));
}

void Kalenterivienti::kirjoita(const QString& polku, const QByteArray& tiedosto) const
{
    QSaveFile ulos(polku);
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failure
    // leaves an earlier file of that name as it was. The tests run in order: a failed open or a
    // short write never gets to commit().
    if (!ulos.open(QIODevice::WriteOnly) || ulos.write(tiedosto) != tiedosto.size() || !ulos.commit()) {
        toolkit::msgBox(timetable::Tekstit::tr("Kalenteritiedostoa %1 ei voitu kirjoittaa: %2")
                            .arg(QDir::toNativeSeparators(polku), ulos.errorString()),
                        toolkit::mbExclamation);
        return;
    }
    // Nothing is in any calendar yet: the message says which file was
    // written and how its lessons get into a calendar.
    toolkit::msgBox(
        timetable::Tekstit::tr("Lukujärjestys tallennettiin kalenteritiedostoon\r\n%1\r\n\r\n"
                               "Tunnit eivät ole vielä kalenterissasi. Avaa tämä tiedosto kalenteriohjelmassa "
                               "tai tuo se kalenteriisi sen Tuo-toiminnolla. Sen jälkeen kalenteri näyttää A- ja "
                               "B-viikon tunnit vuorotellen.")
            .arg(QDir::toNativeSeparators(polku)),
        toolkit::mbInformation, timetable::Tekstit::tr("Vie kalenteriin"));
}
