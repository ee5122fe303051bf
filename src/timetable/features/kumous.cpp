// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/kumous.h"
#include "timetable/tekstit.h"
#include "timetable/viikonpaivat.h"

#include "store/viikko.h"
#include "timetable/features/nakyma.h"
#include "timetable/sarakkeet.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/msgbox.h"
#include "users/shared.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

namespace
{

// Monday's column gives day number 1 and Friday's 5. A column that is neither a day nor the start
// time has no name.
QString paivanNimi(int sarake)
{
    if (sarake == sarake::klo)
        return timetable::Tekstit::tr("alkamisaika");
    if (sarake >= sarake::maanantai && sarake <= sarake::perjantai)
        return viikonpaivanNimi(sarake - sarake::maanantai + 1);
    return QString();
}

// A command whose change has been made already when it is pushed: the first
// redo, which push() runs, does nothing. A step that fails to store tells
// the stack (no exception crosses QUndoStack) and is skipped once, so that
// the stack can be put back where it was.
class Askel : public QUndoCommand
{
public:
    explicit Askel(Kumous& k) : m_k(k) {}
    void redo() final
    {
        // The flag is used up by one call. It starts true for the redo that push() runs, and
        // Kumous::tee sets it again through ohitaTee when an undo has failed.
        if (m_ohitaTee) {
            m_ohitaTee = false;
            return;
        }
        aja([this] { tee(); });
    }
    void undo() final
    {
        // Set only after a failed redo; unlike the flag of redo, it starts false, since push()
        // runs no undo.
        if (m_ohitaKumoa) {
            m_ohitaKumoa = false;
            return;
        }
        aja([this] { kumoa(); });
    }
    void ohitaTee() { m_ohitaTee = true; }
    void ohitaKumoa() { m_ohitaKumoa = true; }

protected:
    // Both of these may throw: aja catches it and hands the reason to Kumous.
    virtual void tee() = 0;
    virtual void kumoa() = 0;
    Kumous& m_k;

private:
    // QUndoStack gets no result from a step, so a failure travels by the side: epaonnistui fills
    // m_virhe, which Kumous::tee looks at once the stack returns.
    template <typename F>
    void aja(F&& f)
    {
        try {
            f();
        } catch (const store::Error& e) {
            m_k.epaonnistui(e.description());
        } catch (const std::exception& e) {
            m_k.epaonnistui(QString::fromLocal8Bit(e.what()));
        }
    }
    bool m_ohitaTee = true;
    bool m_ohitaKumoa = false;
};

// The cell is remembered by user, week, lesson number and column, not by grid row, so the step
// still finds it after other weeks have been on screen.
class SolunMuutos : public Askel
{
public:
    SolunMuutos(Kumous& k, std::int32_t kid, std::int16_t vko, int tunti, int sarake, QVariant ennen, QVariant jalkeen)
        : Askel(k), m_kid(kid), m_vko(vko), m_tunti(tunti), m_sarake(sarake), m_ennen(std::move(ennen)),
          m_jalkeen(std::move(jalkeen))
    {
        // The start time of lesson 3 in the A week reads "alkamisaika (A-viikko, 3. tunti)". The
        // first arg call fills %1 and %2 together, which leaves %3 for the lesson number.
        setText(timetable::Tekstit::tr("%1 (%2-viikko, %3. tunti)")
                    .arg(paivanNimi(sarake), vko == 2 ? QStringLiteral("B") : QStringLiteral("A"))
                    .arg(tunti));
    }

protected:
    void tee() override { m_k.kirjoitaSolu(m_kid, m_vko, m_tunti, m_sarake, m_jalkeen); }
    void kumoa() override { m_k.kirjoitaSolu(m_kid, m_vko, m_tunti, m_sarake, m_ennen); }

private:
    std::int32_t m_kid;
    std::int16_t m_vko;
    int m_tunti;
    int m_sarake;
    QVariant m_ennen;
    QVariant m_jalkeen;
};

// Holds the whole week both as it was and as it became, so that either direction can be written
// without reading anything first.
class ViikonMuutos : public Askel
{
public:
    ViikonMuutos(Kumous& k, std::int32_t kid, std::int16_t vko, const QString& teksti, Viikkorivit ennen,
                 Viikkorivit jalkeen)
        : Askel(k), m_kid(kid), m_vko(vko), m_ennen(std::move(ennen)), m_jalkeen(std::move(jalkeen))
    {
        setText(teksti);
    }

protected:
    void tee() override { m_k.kirjoitaViikko(m_kid, m_vko, m_jalkeen); }
    void kumoa() override { m_k.kirjoitaViikko(m_kid, m_vko, m_ennen); }

private:
    std::int32_t m_kid;
    std::int16_t m_vko;
    Viikkorivit m_ennen;
    Viikkorivit m_jalkeen;
};

// A picture belongs to the user and not to a week, so this step changes no week on screen.
class TaustanMuutos : public Askel
{
public:
    TaustanMuutos(Kumous& k, std::int32_t kid, std::int16_t ennen, std::int16_t jalkeen)
        : Askel(k), m_kid(kid), m_ennen(ennen), m_jalkeen(jalkeen)
    {
        setText(timetable::Tekstit::tr("taustakuvan vaihto"));
    }

protected:
    void tee() override { m_k.asetaTausta(m_kid, m_jalkeen); }
    void kumoa() override { m_k.asetaTausta(m_kid, m_ennen); }

private:
    std::int32_t m_kid;
    std::int16_t m_ennen;
    std::int16_t m_jalkeen;
};

// A cell's value as stored: a time by its text, so that 8:30 equals 8:30.
bool samaArvo(const QVariant& a, const QVariant& b)
{
    // A null equals only another null. A cell that goes from null to a non-null empty text has
    // changed, though both read as the same text.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

} // namespace

Kumous::Kumous(Nakyma& nakyma, Paaikkuna& paaikkuna, Taustanasetus naytaTausta, QObject* parent)
    : QObject(parent), m_nakyma(nakyma), m_paaikkuna(paaikkuna), m_naytaTausta(std::move(naytaTausta))
{
    // Every cell stored through the data control, however it was changed.
    connect(&m_nakyma.tiedot(), &toolkit::DataControl::valueStored, this, &Kumous::soluTallennettu);
}

// The stacks are children of this object and are deleted with it, and so are their steps, which
// hold a reference to it.
Kumous::~Kumous() = default;

void Kumous::nimeaKomennot(QAction& kumoa, QAction& teeUudelleen)
{
    // They stay enabled: the text being typed is a step once stored, which
    // they do first.
    QAction* k = &kumoa;
    QAction* u = &teeUudelleen;
    // An empty text means there is no step to take, and the command gets its plain name; with a
    // step it reads, say, "Kumoa: taustakuvan vaihto". The action is the context of the
    // connection, which ends when the action is deleted.
    connect(&m_ryhma, &QUndoGroup::undoTextChanged, k, [k](const QString& t) {
        k->setText(t.isEmpty() ? timetable::Tekstit::tr("Kumoa") : timetable::Tekstit::tr("Kumoa: ") + t);
    });
    connect(&m_ryhma, &QUndoGroup::redoTextChanged, u, [u](const QString& t) {
        u->setText(t.isEmpty() ? timetable::Tekstit::tr("Tee uudelleen")
                               : timetable::Tekstit::tr("Tee uudelleen: ") + t);
    });
}

QUndoStack* Kumous::pino(std::int32_t kid)
{
    // For a new user the map makes a null entry, and p refers to that entry, so the stack made
    // below is kept in the map.
    auto& p = m_pinot[kid];
    if (!p) {
        p = new QUndoStack(this);
        // Only a stack in the group can be made active and have its undo and redo texts passed on
        // to the commands.
        m_ryhma.addStack(p);
    }
    return p;
}

void Kumous::kayttajaNakyvissa(std::int32_t kid)
{
    // Without a user there is no active stack, and tee then has nothing to do.
    m_ryhma.setActiveStack(kid == 0 ? nullptr : pino(kid));
}

void Kumous::soluTallennettu(int rivi, int sarake, const QVariant& ennen, const QVariant& jalkeen)
{
    // An undone cell is written through the data control too, which signals it here. Pushing it as
    // a new step would throw away the steps that could be done again.
    if (m_kaytossa || samaArvo(ennen, jalkeen))
        return;
    const store::RowSet* rivit = m_nakyma.tiedot().rows();
    // The key columns are read only from a row that exists in a row set wide enough to hold every
    // day column.
    if (!rivit || rivi < 0 || rivi >= rivit->rowCount() || rivit->columnCount() <= sarake::perjantai)
        return;
    // User, week and lesson are taken from the stored row itself, so the step names the row that
    // was changed.
    const std::int32_t kid = rivit->value(rivi, sarake::kid).toInt();
    const auto vko = static_cast<std::int16_t>(rivit->value(rivi, sarake::viikko).toInt());
    const int tunti = rivit->value(rivi, sarake::tunti).toInt();
    // The stack owns the step from here on. The push also discards any undone steps above the
    // current one.
    pino(kid)->push(new SolunMuutos(*this, kid, vko, tunti, sarake, ennen, jalkeen));
}

void Kumous::taustaVaihtui(std::int32_t kid, std::int16_t ennen, std::int16_t jalkeen)
{
    if (m_kaytossa || ennen == jalkeen || kid == 0)
        return;
    pino(kid)->push(new TaustanMuutos(*this, kid, ennen, jalkeen));
}

// Returns what muutos returned, whether or not a step could be recorded. A week that cannot be
// read afterwards leaves the change made but without a step.
bool Kumous::kirjaaViikonMuutos(std::int32_t kid, std::int16_t vko, const QString& teksti,
                                const std::function<bool()>& muutos)
{
    Viikkorivit ennen;
    try {
        ennen = lueViikko(kid, vko);
    } catch (const store::Error&) {
        // Without the week as it was, the change is made but not undoable.
        return muutos();
    }
    if (!muutos())
        return false;
    try {
        // The week is read again and compared, so a copy that brought in the same times and texts
        // adds no step.
        Viikkorivit jalkeen = lueViikko(kid, vko);
        if (jalkeen != ennen)
            pino(kid)->push(new ViikonMuutos(*this, kid, vko, teksti, std::move(ennen), std::move(jalkeen)));
    } catch (const store::Error&) {
    }
    return true;
}

void Kumous::unohdaKaikki()
{
    // The stacks are emptied, not deleted: the group and the map go on pointing at them, and one
    // of them may be active.
    for (auto& [kid, p] : m_pinot)
        p->clear();
}

void Kumous::unohdaKayttaja(std::int32_t kid)
{
    // Looked up with find, so that a user without a stack does not get one made.
    const auto p = m_pinot.find(kid);
    if (p == m_pinot.end())
        return;
    p->second->clear();
}

void Kumous::kumoa()
{
    tee(true);
}

void Kumous::teeUudelleen()
{
    tee(false);
}

void Kumous::epaonnistui(const QString& syy)
{
    // That m_virhe holds a value is what marks the failure, so it is set even when no reason came
    // with it.
    m_virhe = syy.isEmpty() ? timetable::Tekstit::tr("tuntematon virhe") : syy;
}

void Kumous::tee(bool taakse)
{
    // The text being typed is a change of its own, undone first.
    m_nakyma.ruudukko().storePendingEdit();
    // Taken after the edit is stored, as that may have pushed a step. An undo then takes back that
    // very text, and a redo finds nothing left to do again.
    QUndoStack* p = aktiivinen();
    if (!p || (taakse ? !p->canUndo() : !p->canRedo()))
        return;
    // The step is picked up before the stack moves. With three steps done the index is 3: undo
    // takes command 2, the index becomes 2, and redo would take command 2 again. The cast holds
    // only as long as nothing but an Askel is pushed on these stacks.
    auto* askel = const_cast<Askel*>(static_cast<const Askel*>(p->command(taakse ? p->index() - 1 : p->index())));
    m_virhe.reset();
    m_kaytossa = true;
    taakse ? p->undo() : p->redo();
    // Reached after a failed step too, since Askel::aja lets neither store::Error nor a standard
    // exception out. Were the flag left on, no later change would be recorded.
    m_kaytossa = false;
    if (!m_virhe)
        return;
    // Nothing was stored: the stack goes back to where it was.
    if (taakse) {
        // The stack has moved although nothing was stored: from index 3 the failed undo left it at
        // 2. The skipped redo brings it back to 3 without writing.
        askel->ohitaTee();
        p->redo();
    } else {
        // The same the other way: the failed redo moved the index up, and a skipped undo takes it
        // down again.
        askel->ohitaKumoa();
        p->undo();
    }
    toolkit::msgBox((taakse ? timetable::Tekstit::tr("Muutosta ei voitu kumota: ")
                            : timetable::Tekstit::tr("Muutosta ei voitu tehdä uudelleen: ")) +
                        *m_virhe,
                    toolkit::mbExclamation);
    m_virhe.reset();
}

void Kumous::nayta(std::int32_t kid, std::int16_t vko)
{
    // A week already on screen is not fetched again.
    if (m_nakyma.naytettyKayttaja() != kid || m_nakyma.naytettyViikko() != vko)
        m_paaikkuna.haeLukkari(kid, vko);
}

// Brings the week on screen, looks the lesson up among its rows and stores the value through the
// data control. It throws when there is no row to write to, which aja turns into the message of a
// failed undo or redo.
void Kumous::kirjoitaSolu(std::int32_t kid, std::int16_t vko, int tunti, int sarake, const QVariant& arvo)
{
    nayta(kid, vko);
    store::RowSet* rivit = m_nakyma.tiedot().rows();
    if (!rivit)
        throw store::Error(store::errNoCurrentRecord, timetable::Tekstit::tr("Viikkoa ei ole."));
    for (int r = 0; r < rivit->rowCount(); ++r) {
        // The week is not compared here, because nayta has just seen to it that the rows are those
        // of the week asked for.
        if (rivit->value(r, sarake::kid).toInt() != kid || rivit->value(r, sarake::tunti).toInt() != tunti)
            continue;
        m_nakyma.tiedot().setValue(r, sarake, arvo);
        // The cell changed back is the one the grid is on.
        m_nakyma.ruudukko().setCurrentIndex(m_nakyma.ruudukko().model()->index(r, sarake));
        return;
    }
    throw store::Error(store::errNoCurrentRecord, timetable::Tekstit::tr("Tuntia ei enää ole."));
}

// Only rows the week has now are written; none are added or deleted. A lesson found in rivit but
// no longer in the table is passed over.
void Kumous::kirjoitaViikko(std::int32_t kid, std::int16_t vko, const Viikkorivit& rivit)
{
    m_nakyma.ruudukko().storePendingEdit();
    // A lesson new to the B week takes its start time from the user's A week. For the A week the
    // map stays empty, and the even hours below are used.
    const QMap<int, QVariant> uudet = vko == 2 ? store::viikonAjat(*kanta, kid, 1) : QMap<int, QVariant>();
    {
        // The block ends the recordset and the transaction before the week is fetched for the
        // screen.
        store::Transaction t(*kanta);
        store::Recordset rs = kanta->openRecordset(QStringLiteral("tunnit"), store::Recordset::Table);
        rs.setIndex(QStringLiteral("kidviikko"));
        rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)), QVariant::fromValue(static_cast<short>(vko)));
        if (!rs.noMatch()) {
            const auto kentat = rs.fields();
            while (!rs.eof() && rs.field(QStringLiteral("kid")).toInt() == kid &&
                   rs.field(QStringLiteral("viikko")).toInt() == vko) {
                const int tunti = rs.field(QStringLiteral("tunti")).toInt();
                const auto r = rivit.find(tunti);
                rs.edit();
                if (r != rivit.end()) {
                    // Bounded by the table's fields as well as by the saved values, with klo at
                    // element 0 as lueViikko stored it.
                    for (std::size_t i = sarake::klo; i < kentat.size() && i - sarake::klo < r->second.size(); ++i)
                        rs.setField(kentat[i].name, r->second[i - sarake::klo]);
                } else {
                    // A row the week did not have before: as a new week
                    // has it, its start time and no texts.
                    const auto aika = uudet.constFind(tunti);
                    // Without a time from the A week the hour is 6 plus the lesson number: lesson
                    // 2 starts at 8:00.
                    rs.setField(QStringLiteral("klo"),
                                aika != uudet.constEnd() ? *aika : QVariant(QStringLiteral("%1:00").arg(6 + tunti)));
                    for (std::size_t i = sarake::maanantai; i < kentat.size(); ++i)
                        rs.setField(kentat[i].name, QVariant());
                }
                rs.update();
                rs.moveNext();
            }
        }
        rs.close();
        t.commit();
    }
    // The week changed back is shown, read afresh.
    m_paaikkuna.haeLukkari(kid, vko);
}

void Kumous::asetaTausta(std::int32_t kid, std::int16_t n)
{
    // Should this lead to a call of taustaVaihtui, m_kaytossa is on while a step runs and no new
    // step comes of it.
    m_naytaTausta(kid, n);
}
