// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the window's commands, and the actions, buttons and context
// menu made from it.
#include "timetable/komentotaulu.h"
#include "timetable/tekstit.h"

#include "timetable/fviikkari.h"

#include "timetable/features/aineidenvarit.h"
#include "timetable/features/kopio.h"
#include "timetable/features/suurennus.h"
#include "timetable/features/tulostus.h"
#include "timetable/features/viikot.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/toolbar.h"

#include <QAction>
#include <QMenu>

// A row names only the fields it sets, by designation; GCC warns about the
// rest although they have their defaults.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

// Returns the rows by value, built anew at each call, with the texts translated at that moment.
// Rows with Paikka::Taustat or Paikka::Komennot have a nappi and no tee: their action clicks the
// button, and the button's handler does the work. The other rows carry their work in tee. For the
// command toolbar nappi must be spelled as Toolbar2_ButtonClick compares it, and nimi must be
// unique with case counted, since "kopioi" copies text and "Kopioi" copies a week.
std::vector<Komento> fViikkari::komentotaulu()
{
    const QString taustanVihje = timetable::Tekstit::tr("Täältä vaihdetaan taustakuvaa");
    // Makes the row of one background picture from its number and name. tausta(1, "taivas") gives
    // nimi "tausta1", nappi "n1", the key Ctrl+1 and, untranslated, the spoken name "Taustakuva 1:
    // taivas". The calls below only mark the picture's name for translation; it is translated
    // here, when the row is built.
    auto tausta = [&](int n, const char* kuva) {
        return Komento{.nimi = QStringLiteral("tausta%1").arg(n),
                       .paikka = Paikka::Taustat,
                       .nappi = QStringLiteral("n%1").arg(n),
                       .teksti = timetable::Tekstit::tr("Taustakuva %1").arg(n),
                       .vihje = taustanVihje,
                       .avustin = timetable::Tekstit::tr("Taustakuva %1: %2").arg(n).arg(timetable::Tekstit::tr(kuva)),
                       .nappaimet = {QKeySequence(QStringLiteral("Ctrl+%1").arg(n))},
                       .ryhma = QStringLiteral("Näytä"),
                       .vaihtoehto = true};
    };
    // Qt marks number pad keys with KeypadModifier, so these sequences stand for Ctrl with a key
    // of the pad. The rows that use them list the pad last, because the first key of a row is the
    // one shown to the user.
    auto ctrlNum = [](Qt::Key k) { return QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | k); };
    // The order of the rows is the order on screen, as rakennaKomennot adds each button or menu
    // entry when it comes to its row. The command toolbar thus gets Kayttaja, a separator, A and
    // B, a separator, Leikkaa, Kopioi and Liita, a separator, then Tulosta, Ohje and Sulje. Rows
    // for other places may stand between these without changing that.
    return {
        tausta(1, QT_TRANSLATE_NOOP("Lukujarjestys", "taivas")),
        tausta(2, QT_TRANSLATE_NOOP("Lukujarjestys", "niitty")),
        tausta(3, QT_TRANSLATE_NOOP("Lukujarjestys", "auringonlasku")),
        tausta(4, QT_TRANSLATE_NOOP("Lukujarjestys", "meri")),
        tausta(5, QT_TRANSLATE_NOOP("Lukujarjestys", "tähtitaivas")),
        tausta(6, QT_TRANSLATE_NOOP("Lukujarjestys", "ruutupaperi")),

        {.nimi = QStringLiteral("vaihdaKayttajaa"),
         .paikka = Paikka::Komennot,
         .nappi = QStringLiteral("Kayttaja"),
         .teksti = timetable::Tekstit::tr("Vaihda käyttäjää..."),
         .vihje = timetable::Tekstit::tr("Vaihdetaan käyttäjää"),
         .avustin = timetable::Tekstit::tr("Vaihda käyttäjää"),
         .nappaimet = {QKeySequence(QStringLiteral("Alt+K"))},
         .ryhma = QStringLiteral("Käyttäjät")},
        {.nimi = QStringLiteral("naytaA"),
         .paikka = Paikka::Komennot,
         .erotinEnnen = true,
         .nappi = QStringLiteral("A"),
         .teksti = timetable::Tekstit::tr("A-viikko"),
         .vihje = timetable::Tekstit::tr("A-viikko näkyviin"),
         .avustin = timetable::Tekstit::tr("A-viikko"),
         .nappaimet = {QKeySequence(QStringLiteral("Alt+A"))},
         .ryhma = QStringLiteral("Viikko"),
         .vaihtoehto = true},
        {.nimi = QStringLiteral("naytaB"),
         .paikka = Paikka::Komennot,
         .nappi = QStringLiteral("B"),
         .teksti = timetable::Tekstit::tr("B-viikko"),
         .vihje = timetable::Tekstit::tr("B-viikko näkyviin"),
         .avustin = timetable::Tekstit::tr("B-viikko"),
         .nappaimet = {QKeySequence(QStringLiteral("Alt+B"))},
         .ryhma = QStringLiteral("Viikko"),
         .vaihtoehto = true},
        {.nimi = QStringLiteral("kumoa"),
         .teksti = timetable::Tekstit::tr("Kumoa"),
         .vihje = timetable::Tekstit::tr("Kumoa viimeisin muutos"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Z"))},
         .ryhma = QStringLiteral("Muokkaa"),
         .tee = [this] { m_kumous->kumoa(); }},
        {.nimi = QStringLiteral("teeUudelleen"),
         .teksti = timetable::Tekstit::tr("Tee uudelleen"),
         .vihje = timetable::Tekstit::tr("Tee kumottu muutos uudelleen"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
         .ryhma = QStringLiteral("Muokkaa"),
         .tee = [this] { m_kumous->teeUudelleen(); }},
        {.nimi = QStringLiteral("leikkaa"),
         .paikka = Paikka::Komennot,
         .erotinEnnen = true,
         .nappi = QStringLiteral("Leikkaa"),
         .teksti = timetable::Tekstit::tr("Leikkaa"),
         .vihje = timetable::Tekstit::tr("Leikkaa tekstiä"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+X"))},
         .sidottu = false,
         .ryhma = QStringLiteral("Muokkaa"),
         .erotinValikossa = true,
         .kohdistettu = true},
        {.nimi = QStringLiteral("kopioi"),
         .paikka = Paikka::Komennot,
         .nappi = QStringLiteral("Kopioi"),
         .teksti = timetable::Tekstit::tr("Kopioi"),
         .vihje = timetable::Tekstit::tr("Kopioi tekstiä"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+C"))},
         .sidottu = false,
         .ryhma = QStringLiteral("Muokkaa"),
         .kohdistettu = true},
        {.nimi = QStringLiteral("liita"),
         .paikka = Paikka::Komennot,
         .nappi = QStringLiteral("Liita"),
         .teksti = timetable::Tekstit::tr("Liitä"),
         .vihje = timetable::Tekstit::tr("Liitä tekstiä"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+V"))},
         .sidottu = false,
         .ryhma = QStringLiteral("Muokkaa"),
         .kohdistettu = true},
        // The print button has a second way in, to choose the printer after
        // a preview (the key below, or the button with Shift held).
        {.nimi = QStringLiteral("tulosta"),
         .paikka = Paikka::Komennot,
         .erotinEnnen = true,
         .nappi = QStringLiteral("Tulosta"),
         .teksti = timetable::Tekstit::tr("Tulosta"),
         .vihje = timetable::Tekstit::tr("Tulostetaan näytössä oleva"),
         .avustin = timetable::Tekstit::tr("Tulosta viikko"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+P"))},
         .lisa = timetable::Tekstit::tr("esikatselu Ctrl+Vaihto+P"),
         .ryhma = QStringLiteral("Tiedosto")},
        {.nimi = QStringLiteral("tulostaValiten"),
         .teksti = timetable::Tekstit::tr("Esikatsele ja tulosta..."),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+P"))},
         .ryhma = QStringLiteral("Tiedosto"),
         .tee = [this] { m_tulostus->esikatsele(); }},
        {.nimi = QStringLiteral("tallennaPdf"),
         .teksti = timetable::Tekstit::tr("Tallenna PDF-tiedostoksi..."),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
         .ryhma = QStringLiteral("Tiedosto"),
         .tee = [this] { m_tulostus->tallennaPdf(); }},
        {.nimi = QStringLiteral("ohje"),
         .paikka = Paikka::Komennot,
         .nappi = QStringLiteral("Ohje"),
         .teksti = timetable::Tekstit::tr("Ohjeet"),
         .vihje = timetable::Tekstit::tr("Ohjeet"),
         .avustin = timetable::Tekstit::tr("Ohje"),
         .nappaimet = {QKeySequence(QStringLiteral("F1"))},
         .ryhma = QStringLiteral("Ohje")},

        {.nimi = QStringLiteral("TamaA"),
         .paikka = Paikka::Valikko,
         .teksti = timetable::Tekstit::tr("Tämä viikko on A-viikko"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+A"))},
         .ryhma = QStringLiteral("Viikko"),
         .erotinValikossa = true,
         .tee = [this] { m_viikot->tamaViikko(1); }},
        {.nimi = QStringLiteral("TamaB"),
         .paikka = Paikka::Valikko,
         .teksti = timetable::Tekstit::tr("Tämä viikko on B-viikko"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+B"))},
         .ryhma = QStringLiteral("Viikko"),
         .tee = [this] { m_viikot->tamaViikko(2); }},
        {.nimi = QStringLiteral("Unohda"),
         .paikka = Paikka::Valikko,
         .teksti = timetable::Tekstit::tr("Unohda, kumpi viikko on nyt"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+U"))},
         .ryhma = QStringLiteral("Viikko"),
         .tee = [this] { m_viikot->unohda(); }},
        // Its text names the weeks it goes between when the menu opens.
        {.nimi = QStringLiteral("Kopioi"),
         .paikka = Paikka::Valikko,
         .erotinEnnen = true,
         .teksti = timetable::Tekstit::tr("Kopioi viikko toiseksi viikoksi"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+K"))},
         .ryhma = QStringLiteral("Muokkaa"),
         .erotinValikossa = true,
         .tee =
             [this] {
                 // The user and the week are read when the command runs, not when the table is
                 // built, so they are those on show at that time.
                 const std::int32_t kid = m_naytettyKid;
                 // The week not on show: 1 gives 2, and 2 gives 1. A value other than 1 also gives
                 // 1.
                 const std::int16_t muu = m_naytettyViikko == 1 ? 2 : 1;
                 // The copying is handed over as a function instead of being done first, so that
                 // kirjaaViikonMuutos runs it as part of recording the change and gets its result.
                 // The menu text in lower case serves as the name of the change.
                 m_kumous->kirjaaViikonMuutos(kid, muu, m_kopio->komennonTeksti().toLower(),
                                              [this] { return m_kopio->kopioi(); });
             }},
        {.nimi = QStringLiteral("Kalenteri"),
         .paikka = Paikka::Valikko,
         .teksti = timetable::Tekstit::tr("Vie kalenteriin..."),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+E"))},
         .ryhma = QStringLiteral("Tiedosto"),
         .erotinValikossa = true,
         .tee = [this] { m_kalenteri->vie(); }},
        {.nimi = QStringLiteral("Varit"),
         .paikka = Paikka::Valikko,
         .erotinEnnen = true,
         .teksti = timetable::Tekstit::tr("Aineiden värit"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Shift+V"))},
         .ryhma = QStringLiteral("Näytä"),
         .erotinValikossa = true,
         .valittava = true,
         .tee = [this] { m_varit->vaihda(); }},

        {.nimi = QStringLiteral("palautaVarmuuskopio"),
         .teksti = timetable::Tekstit::tr("Palauta varmuuskopio..."),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+R"))},
         .ryhma = QStringLiteral("Tiedosto"),
         .erotinValikossa = true,
         .tee = [this] { m_palautus->nayta(); }},
        {.nimi = QStringLiteral("suurenna"),
         .teksti = timetable::Tekstit::tr("Suurenna tekstiä"),
         .nappaimet = {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                       ctrlNum(Qt::Key_Plus)},
         .ryhma = QStringLiteral("Näytä"),
         .erotinValikossa = true,
         .tee = [this] { m_suurennus->muuta(1); }},
        {.nimi = QStringLiteral("pienenna"),
         .teksti = timetable::Tekstit::tr("Pienennä tekstiä"),
         .nappaimet = {QKeySequence(Qt::CTRL | Qt::Key_Minus), ctrlNum(Qt::Key_Minus)},
         .ryhma = QStringLiteral("Näytä"),
         .tee = [this] { m_suurennus->muuta(-1); }},
        {.nimi = QStringLiteral("palautaKoko"),
         .teksti = timetable::Tekstit::tr("Tekstin oletuskoko"),
         .nappaimet = {QKeySequence(Qt::CTRL | Qt::Key_0), ctrlNum(Qt::Key_0)},
         .ryhma = QStringLiteral("Näytä"),
         .tee = [this] { m_suurennus->muuta(0); }},
        // Between the grid and the two toolbars.
        {.nimi = QStringLiteral("seuraavaAlue"),
         .teksti = timetable::Tekstit::tr("Seuraava alue"),
         .nappaimet = {QKeySequence(Qt::Key_F6)},
         .ryhma = QStringLiteral("Näytä"),
         .erotinValikossa = true,
         .kohdistettu = true,
         .tee = [this] { vaihdaAluetta(+1); }},
        {.nimi = QStringLiteral("edellinenAlue"),
         .teksti = timetable::Tekstit::tr("Edellinen alue"),
         .nappaimet = {QKeySequence(Qt::SHIFT | Qt::Key_F6)},
         .ryhma = QStringLiteral("Näytä"),
         .kohdistettu = true,
         .tee = [this] { vaihdaAluetta(-1); }},

        {.nimi = QStringLiteral("sulje"),
         .paikka = Paikka::Komennot,
         .nappi = QStringLiteral("Sulje"),
         .teksti = timetable::Tekstit::tr("Lopeta"),
         .vihje = timetable::Tekstit::tr("Poistutaan lukujärjestyksestä"),
         .avustin = timetable::Tekstit::tr("Sulje Viikkari"),
         .nappaimet = {QKeySequence(QStringLiteral("Ctrl+Q"))},
         .ryhma = QStringLiteral("Tiedosto"),
         .erotinValikossa = true},
    };
}

// Turns each row into an action of the window and, where the row asks for it, a button or a
// context menu entry. The toolbars, ImageList2, DBGrid1 and m_varit must exist before the call,
// since they are used here; the other features are reached only when a command is triggered. It is
// meant for one call: a second would add the buttons again and leave two actions under each name.
void fViikkari::rakennaKomennot()
{
    Valikko = new QMenu(this);
    Valikko->setObjectName(QStringLiteral("Valikko"));
    // Named, a screen reader says the menu as it opens, before its first
    // command.
    Valikko->setAccessibleName(timetable::Tekstit::tr("Pikavalikko"));
    // The table is a temporary that lives until the loop ends, so a pointer or reference to k must
    // not be kept beyond it.
    for (const Komento& k : komentotaulu()) {
        // The window itself has to be the parent: komennot and komento search only its direct
        // children.
        auto* a = new QAction(k.teksti, this);
        a->setObjectName(k.nimi);
        // This property is what marks an action as a command. komennot leaves out actions without
        // it, while an empty group name would still count as set.
        a->setProperty("ryhma", k.ryhma);
        a->setProperty("erotinValikossa", k.erotinValikossa);
        a->setProperty("kohdistettu", k.kohdistettu);
        // Of the rows, only Varit sets valittava. The weeks and the pictures are made checkable
        // further down, together with their buttons.
        a->setCheckable(k.valittava);
        // Only the first key is shown, here in the portable spelling for the button; the action's
        // property and tooltip use the platform's own spelling.
        const QString nappain =
            k.nappaimet.isEmpty() ? QString() : k.nappaimet.first().toString(QKeySequence::PortableText);
        // Cut, copy and paste are not bound. A window shortcut on Ctrl+X would take the key from
        // the text field and click the button, whose handler sends that key itself. Their key is
        // still stored below and shown on the button.
        if (k.sidottu) {
            a->setShortcuts(k.nappaimet);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (!k.nappaimet.isEmpty())
            a->setProperty("nappain", k.nappaimet.first().toString(QKeySequence::NativeText));
        // An action's shortcut works only when the action has been added to a widget. This makes
        // the keys work for commands that are in no toolbar or menu, such as undo.
        addAction(a);

        // Null for the remaining places, which sends the row past the button part to the
        // connection with tee.
        toolkit::Toolbar* palkki = k.paikka == Paikka::Taustat    ? Toolbar1
                                   : k.paikka == Paikka::Komennot ? Toolbar2
                                                                  : nullptr;
        if (palkki) {
            if (k.erotinEnnen)
                palkki->addSeparator();
            // The same nappi names the button and picks its picture from ImageList2, so a new
            // button needs an image under that name.
            toolkit::ToolbarButton* b = palkki->addButton(k.nappi, k.vihje, ImageList2.icon(k.nappi));
            b->setShortcutText(nappain, k.lisa);
            // Cut, copy and paste give no avustin, and their buttons keep the name they already
            // have.
            if (!k.avustin.isEmpty())
                b->setAccessibleName(k.avustin);
            b->setChoice(k.vaihtoehto);
            // One of a set (the weeks, the pictures): a menu shows the
            // pressed one chosen.
            if (k.vaihtoehto) {
                a->setCheckable(true);
                // The link from the action to its button, read back by paivitaKomennot. It is
                // stored as a plain QObject pointer that owns nothing and is not cleared if the
                // button is deleted, so the button has to live as long as the action is in use.
                a->setProperty("painike", QVariant::fromValue<QObject*>(b));
            }
            a->setIcon(ImageList2.icon(k.nappi));
            // Taken only after the button has received its shortcut text, so the action repeats
            // the tooltip as the button has it by then.
            a->setToolTip(b->toolTip());
            // A key does exactly what a click on the button does, and a held
            // key does it once.
            a->setAutoRepeat(false);
            // The click goes on to the toolbar's own handler, so mouse and key share one path.
            // Clicking a disabled button does nothing in Qt, which means that disabling the button
            // stops the key as well.
            connect(a, &QAction::triggered, b, &QAbstractButton::click);
            // A row with a button ends here. Its tee is not connected and the action does not go
            // into the context menu, so a tee added to such a row would not run.
            continue;
        }
        // Without a hint the command's text is used, less its dots: "Tallenna PDF-tiedostoksi..."
        // becomes "Tallenna PDF-tiedostoksi", and the key follows in brackets. The text is copied
        // first because remove changes the string in place and the row is const.
        QString vihje = k.vihje.isEmpty() ? QString(k.teksti).remove(QStringLiteral("...")) : k.vihje;
        if (!k.nappaimet.isEmpty())
            vihje += QStringLiteral(" (%1)").arg(k.nappaimet.first().toString(QKeySequence::NativeText));
        a->setToolTip(vihje);
        // The lambdas in the table capture the window and look up the feature when triggered, so a
        // feature need not exist yet while the commands are being built.
        connect(a, &QAction::triggered, this, toolkit::guarded(k.tee));
        // Rows for neither a toolbar nor the menu, such as undo, text size and F6, are complete by
        // now: they have their key and are among the window's actions.
        if (k.paikka == Paikka::Valikko) {
            if (k.erotinEnnen)
                Valikko->addSeparator();
            // The menu shows the same action object that the window holds, so a new text, check
            // mark or enabled state set on it appears in both.
            Valikko->addAction(a);
        }
    }
    // The result is used without a null check, so the row's nimi must stay "Varit".
    QAction* varit = komento(QStringLiteral("Varit"));
    varit->setChecked(m_varit->paalla());
    // Triggering the action flips its own mark and calls vaihda; the signal then sets the mark to
    // the state the feature reports. setChecked does not emit triggered, so this cannot call
    // vaihda again.
    connect(m_varit, &Aineidenvarit::vaihtui, varit, &QAction::setChecked);
    // aboutToShow comes before the menu is drawn, so the texts and marks are brought up to date at
    // each opening.
    connect(Valikko, &QMenu::aboutToShow, this, [this] { paivitaKomennot(); });
    DBGrid1->setContextMenu(Valikko);
}

// Brings the actions in line with the state of the features and buttons. rakennaKomennot must have
// run first, because the action looked up here is used without a null check.
void fViikkari::paivitaKomennot()
{
    // The copy names the weeks it goes between.
    QAction* kopio = komento(QStringLiteral("Kopioi"));
    // The text is asked for only when a copy is possible. Otherwise the action keeps its latest
    // text, at first the general one from the table.
    if (m_kopio->kaytettavissa())
        kopio->setText(m_kopio->komennonTeksti());
    // Disabling the action also turns off its shortcut, not only the menu entry.
    kopio->setEnabled(m_kopio->kaytettavissa());
    // The week and the picture chosen are those whose buttons are pressed.
    for (QAction* a : komennot())
        if (auto* b = qobject_cast<toolkit::ToolbarButton*>(a->property("painike").value<QObject*>()))
            a->setChecked(b->value() == 1);
}

// Lists the window's commands, recognised by the "ryhma" property. Menu separators and actions
// owned by child widgets are left out, because only direct children are searched and those belong
// to the menu or widget.
QList<QAction*> fViikkari::komennot() const
{
    QList<QAction*> kaikki;
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (a->property("ryhma").isValid())
            kaikki << a;
    return kaikki;
}

// Finds a command by the nimi of its row, case included, or returns null if there is none.
// Renaming a row therefore means changing the callers that look it up, here "Varit" and "Kopioi".
QAction* fViikkari::komento(const QString& nimi) const
{
    return findChild<QAction*>(nimi, Qt::FindDirectChildrenOnly);
}
