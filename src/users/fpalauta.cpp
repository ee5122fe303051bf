// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/fpalauta.h"
#include "users/tekstit.h"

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
#include <QTextDocument>

#include <initializer_list>

namespace
{

// A character that would break the line or turn the direction of the text.
bool ohjausmerkki(char32_t c)
{
    // A tab counts as a control character here, so it is replaced like a line break. A surrogate
    // that gets this far has no partner, because toUcs4 in puhdas has already joined the valid
    // pairs.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate: return true;
    default: break;
    }
    return false;
}

// These characters are in Unicode's format category, which ohjausmerkki does not test, so they
// need a check of their own.
bool suuntamerkki(char32_t c)
{
    // The last range takes in the isolate characters themselves. A U+2069 left inside a name would
    // close the isolate that eristetty puts round it too early, and the rest of the name could
    // then turn the text after it.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The name's own text, safe to measure and to shorten.
QString puhdas(const QString& nimi)
{
    QString out;
    out.reserve(nimi.size());
    // Going by whole code points keeps a character outside the 16-bit range in one piece.
    for (const char32_t c : nimi.toUcs4()) {
        // A direction mark is dropped without a trace, while a control character leaves a visible
        // sign: "A", U+202E, "B" gives "AB", but "A", line feed, "B" gives "A", U+FFFD, "B".
        if (suuntamerkki(c))
            continue;
        if (ohjausmerkki(c))
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// Kept apart from the text around it (first strong isolate ... pop).
QString eristetty(const QString& puhdasNimi)
{
    // Expects a name that has been through puhdas; otherwise an isolate character of its own could
    // upset the pair added here.
    return QChar(0x2068) + puhdasNimi + QChar(0x2069);
}

// The leading space belongs to the text, so it can follow the last name directly and its width is
// measured along with the words: 3 gives " ja 3 muuta".
QString muuta(qsizetype n)
{
    return users::Tekstit::tr(" ja %1 muuta").arg(n);
}

// The list's room for an entry's text: the width less the frame, a
// vertical scroll bar and the item's margins.
int tekstinLeveys(const toolkit::ListBox& lista)
{
    // Room for the vertical scroll bar is taken off whether or not it shows, so a list long enough
    // to need one does not cover the ends of its entries.
    return lista.width() - 2 * lista.frameWidth() -
           lista.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &lista) -
           2 * lista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lista) - toolkit::px(90);
}

// A button of the restore dialogs, at least of the dialogs' button size.
toolkit::CommandButton* painike(QWidget* lomake, const QString& nimi, const QString& teksti)
{
    // The form is the button's parent and deletes it, so the pointers kept in the dialogs need no
    // clean-up.
    auto* b = new toolkit::CommandButton(teksti, lomake);
    b->setObjectName(nimi);
    toolkit::minimumSizeTwips(b, 1215, 495);
    return b;
}

// The restore dialogs' layout: the text above the list, the buttons in a
// row below it to the right; the client area at least leveys x korkeus.
void asettele(toolkit::Form& lomake, QLabel* ohje, QWidget* lista, std::initializer_list<QWidget*> painikkeet,
              double leveys, double korkeus)
{
    // One column more than there are buttons: three buttons make four columns, with the empty
    // column 0 taking all the spare width and so pushing the buttons to the right.
    const int sarakkeita = static_cast<int>(painikkeet.size()) + 1;
    auto* ruudukko = new QGridLayout;
    ruudukko->setContentsMargins(toolkit::px(240), toolkit::px(180), toolkit::px(240), toolkit::px(180));
    ruudukko->setVerticalSpacing(toolkit::px(105));
    ruudukko->addWidget(ohje, 0, 0, 1, sarakkeita);
    ruudukko->addWidget(lista, 1, 0, 1, sarakkeita);
    ruudukko->setColumnStretch(0, 1);
    // The buttons go from left to right in the order given by the caller, starting after the
    // stretching column.
    int sarake = 1;
    for (QWidget* p : painikkeet)
        ruudukko->addWidget(p, 2, sarake++);
    lomake.setFixedLayout(ruudukko, leveys, korkeus);
}

} // namespace

// The cleaning has to come first: puhdas removes isolate characters, so in the other order it
// would strip the pair that eristetty adds.
QString fPalauta::turvallinen(const QString& nimi)
{
    return eristetty(puhdas(nimi));
}

fPalauta::fPalauta(Paaikkuna& paaikkuna, QWidget* parent, Mista mista)
    : toolkit::Form(parent), m_paaikkuna(paaikkuna), m_mista(mista)
{
    setObjectName(QStringLiteral("fPalauta"));
    setCaption(users::Tekstit::tr("Palauta varmuuskopio"));
    setClientSizeTwips(9600, 3900);

    // The promise that the restore can be undone is made only when opened from the running
    // program; from the start-up the text speaks of the refused file instead.
    auto* ohje = new QLabel(mista == Mista::Ohjelmasta
                                ? users::Tekstit::tr("Valitse tiedot, jotka palautetaan. Nykyiset tiedot tallentuvat "
                                                     "ensin omaksi varmuuskopiokseen, joten palautuksen voi perua.")
                                : users::Tekstit::tr("Valitse tiedot, jotka palautetaan. Tiedosto, jota ei voitu "
                                                     "ottaa käyttöön, tallentuu ensin omaksi varmuuskopiokseen."),
                            this);
    ohje->setObjectName(QStringLiteral("Label1"));
    ohje->setWordWrap(true);

    List1 = new toolkit::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(users::Tekstit::tr("Varmuuskopiot"));
    toolkit::minimumSizeTwips(List1, 9000, 2400);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a horizontal scroll bar, text beyond the edge could not be reached. rivi already
    // fits each entry to the width, and the ellipsis marks anything that still runs over.
    List1->setTextElideMode(Qt::ElideRight);
    ohje->setBuddy(List1);

    cPalauta = painike(this, QStringLiteral("cPalauta"), users::Tekstit::tr("Palauta"));
    cPalauta->setToolTip(users::Tekstit::tr("Palauta valitut tiedot kaikille käyttäjille"));
    cPalauta->setDefaultButton(true);
    // Both restore buttons start disabled and are enabled by the click handler below, once a row
    // that stands for a backup is chosen.
    cPalauta->setEnabled(false);
    cKayttaja = painike(this, QStringLiteral("cKayttaja"), users::Tekstit::tr("Palauta käyttäjä…"));
    cKayttaja->setToolTip(users::Tekstit::tr("Palauta valituista tiedoista yksi käyttäjä; muiden tiedot eivät muutu"));
    cKayttaja->setEnabled(false);
    // The button is created in either case, so the handlers can use the pointer without a check;
    // from the start-up it is only hidden.
    cKayttaja->setVisible(mista == Mista::Ohjelmasta);
    cPeruuta = painike(this, QStringLiteral("cPeruuta"), users::Tekstit::tr("Peruuta"));
    cPeruuta->setCancelButton(true);
    asettele(*this, ohje, List1, {cKayttaja, cPalauta, cPeruuta}, 9600, 3900);

    connect(List1, &toolkit::ListBox::click, this, [this] {
        const int i = List1->listIndex();
        // Row i of the list stands for m_kopiot[i]. The notice shown when there are no backups is
        // also row 0, and the test against the size of m_kopiot rejects it, since 0 < 0 is false.
        const bool kelpaa = i >= 0 && i < m_kopiot.size();
        cPalauta->setEnabled(kelpaa);
        cKayttaja->setEnabled(kelpaa);
    });
    // Activating a row takes the same path as the button. It does not depend on the button being
    // enabled, which is why cPalauta_Click checks the index again.
    connect(List1, &QAbstractItemView::activated, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cPalauta, &QPushButton::clicked, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cKayttaja, &QPushButton::clicked, this, toolkit::guarded([this] { cKayttaja_Click(); }));
    connect(cPeruuta, &QPushButton::clicked, this, [this] { unload(); });
}

// Static, so that fPalautaKayttaja can name its backup in the same words as the list.
QString fPalauta::otsikko(const varmuuskopiot::Varmuuskopio& v, Mista mista)
{
    const varmuuskopiot::Nimi& n = v.nimi;
    // A name that holds no real date shows as the file is named (its form
    // lets only digits through).
    const QString aika = !n.aika.isValid() ? v.tiedosto
                         : n.kellonaika    ? QLocale().toString(n.aika, users::Tekstit::tr("d.M.yyyy 'klo' H.mm"))
                                           : QLocale().toString(n.aika.date(), users::Tekstit::tr("d.M.yyyy"));
    // The start-up backup is tested first, so its label wins over whatever lisa holds. A lisa that
    // matches neither kind below leaves the bare time.
    if (v.kaynnistys)
        return (mista == Mista::Ohjelmasta ? users::Tekstit::tr("Tämän käynnistyksen alussa, ")
                                           : users::Tekstit::tr("Edellisen käynnistyksen alussa, ")) +
               aika;
    if (n.lisa == QLatin1String(varmuuskopiot::ennenLokia))
        return aika + users::Tekstit::tr(", ennen keskeytystä");
    if (n.lisa == QLatin1String(varmuuskopiot::ennenPalautusta))
        return aika + users::Tekstit::tr(", ennen palautusta");
    return aika;
}

// One pass over the names serves two readers: the entry takes names until the width is full, and
// the tool tip takes them up to its own limit. The entry's text is put together only afterwards,
// when the number of users is known.
fPalauta::Rivi fPalauta::rivi(const varmuuskopiot::Varmuuskopio& v, const QFontMetrics& fm, int leveys, Mista mista)
{
    // The tool tip names this many users at most.
    constexpr qsizetype vihjeeseen = 40;
    const QString alku = otsikko(v, mista) + QStringLiteral(": ");
    // Can be negative when the heading alone is wider than the list; then no name fits, and the
    // last branch shortens the whole line.
    const int tilaa = leveys - fm.horizontalAdvance(alku);
    const int pilkku = fm.horizontalAdvance(QStringLiteral(", "));

    QStringList mahtuvat;      // the clean names that fit, in order
    std::vector<int> leveydet; // the width of the entry's names through each
    QString ensimmainen;       // the first name, when not even it fits
    QStringList vihje;
    int summa = 0;
    bool taynna = false;
    const varmuuskopiot::Kayttajat k = varmuuskopiot::kayttajat(v.polku, [&](const QString& raaka) {
        const QString nimi = puhdas(raaka);
        if (!taynna) {
            // Every name but the first also pays for the comma before it. With names 50, 60 and 70
            // wide and a comma of 10, the sums in leveydet are 50, 120 and 200.
            const int w = fm.horizontalAdvance(nimi) + (mahtuvat.isEmpty() ? 0 : pilkku);
            if (summa + w <= tilaa) {
                summa += w;
                mahtuvat << nimi;
                leveydet.push_back(summa);
            } else {
                // Once a name does not fit, later ones are not tried even if they are shorter.
                // This keeps mahtuvat an unbroken run from the start of the list, which the
                // cutting by count below depends on.
                taynna = true;
                if (mahtuvat.isEmpty())
                    ensimmainen = nimi;
            }
        }
        if (vihje.size() < vihjeeseen)
            vihje << nimi;
        // Asks for more names while either the entry or the tool tip still has use for them.
        return !taynna || vihje.size() < vihjeeseen;
    });

    Rivi r;
    r.luettava = k.luettava;
    const auto liita = [](const QStringList& nimet) {
        QString t;
        for (const QString& n : nimet) {
            if (!t.isEmpty())
                t += QStringLiteral(", ");
            // Each name is isolated by itself, not the joined list, so a name written right to
            // left cannot change the order of its neighbours or the commas.
            t += eristetty(n);
        }
        return t;
    };
    // Tested before the count, so a file that cannot be read is not shown as a backup without
    // users.
    if (!k.luettava) {
        r.teksti = r.vihje = alku + users::Tekstit::tr("tiedosto ei ole luettavissa");
    } else if (k.maara == 0) {
        r.teksti = r.vihje = alku + users::Tekstit::tr("ei käyttäjiä");
    } else {
        // The tool tip is not cut to the width, only to the number of names: 45 users give 40
        // names and " ja 5 muuta".
        r.vihje = alku + liita(vihje) + (k.maara > vihje.size() ? muuta(k.maara - vihje.size()) : QString());
        // When every name fits, no count follows, so no room has to be kept for one.
        if (mahtuvat.size() == k.maara) {
            r.teksti = alku + liita(mahtuvat);
        } else {
            // As many whole names as leave room for the count of the rest.
            qsizetype n = mahtuvat.size();
            // Names are given up from the end until the count fits too, and the count is measured
            // anew each time because its number grows. With sums 50, 120 and 200, room for 200,
            // five users and a count 60 wide, three names need 260 and two need 180, so the entry
            // shows two names and " ja 3 muuta".
            while (n > 0 && leveydet[std::size_t(n - 1)] + fm.horizontalAdvance(muuta(k.maara - n)) > tilaa)
                --n;
            if (n > 0) {
                r.teksti = alku + liita(mahtuvat.mid(0, n)) + muuta(k.maara - n);
            } else {
                // Not even the first name fits whole beside the others' count.
                const QString eka = mahtuvat.isEmpty() ? ensimmainen : mahtuvat.first();
                const QString loppu = k.maara > 1 ? muuta(k.maara - 1) : QString();
                const int jaa = tilaa - fm.horizontalAdvance(loppu);
                // The name is shortened before it is isolated, so the ellipsis cannot replace the
                // closing U+2069. With room for 150 and a count 60 wide, the name gets 90. If
                // hardly more than two letters would remain, the count is dropped and the line is
                // shortened as a whole.
                r.teksti = jaa > fm.horizontalAdvance(QStringLiteral("MM…"))
                               ? alku + eristetty(fm.elidedText(eka, Qt::ElideRight, jaa)) + loppu
                               : fm.elidedText(alku + eka, Qt::ElideRight, leveys);
            }
        }
    }
    return r;
}

void fPalauta::Form_Load()
{
    centre();
    // The list and m_kopiot are filled together and in the same order, since the handlers use the
    // row number as the index.
    m_kopiot = varmuuskopiot::luettelo(kantaPolku);
    List1->clear();
    // Each entry within the list's width, without a horizontal scroll bar;
    // the whole text in its tool tip.
    const int leveys = tekstinLeveys(*List1);
    // Taken once, so that all backups are compared with the same moment.
    const QDateTime nyt = QDateTime::currentDateTime();
    // The first backup that qualifies is kept and the later ones are passed over, so picking the
    // newest depends on luettelo giving the newest first.
    int valittava = -1;
    for (const varmuuskopiot::Varmuuskopio& v : m_kopiot) {
        const Rivi r = rivi(v, List1->fontMetrics(), leveys, m_mista);
        List1->addItem(r.teksti);
        List1->setItemToolTip(List1->count() - 1, r.vihje);
        // The newest backup is chosen; never one whose name is no real date
        // or a time still to come, and from the start-up only one that reads.
        if (valittava < 0 && v.nimi.aika.isValid() && v.nimi.aika <= nyt &&
            (m_mista == Mista::Ohjelmasta || r.luettava))
            valittava = List1->count() - 1;
    }
    // With no backups the list says so in its usual text colour (a disabled
    // list greyed it out to 1.6:1); the notice cannot be chosen.
    if (m_kopiot.isEmpty()) {
        // m_kopiot stays empty although the list now has a row; the handlers therefore compare the
        // index with m_kopiot, not with the list's count.
        List1->addItem(users::Tekstit::tr("Varmuuskopioita ei vielä ole."));
        List1->setItemSelectable(0, false);
    }
    // Enter asks about the one chosen, and the question's default is No.
    if (valittava >= 0)
        List1->setListIndex(valittava);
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
    const QString kysymys =
        users::Tekstit::tr("Palautetaanko kaikkien käyttäjien tiedot: %1?\r\n").arg(otsikko(v, m_mista)) +
        (m_mista == Mista::Ohjelmasta
             ? users::Tekstit::tr(
                   "Nykyiset tiedot tallentuvat ensin omaksi varmuuskopiokseen, joten palautuksen voi perua.")
             : users::Tekstit::tr("Tiedosto, jota ei voitu ottaa käyttöön, tallentuu ensin omaksi varmuuskopiokseen."));
    // Any answer but Yes leaves the dialog open and the data untouched.
    if (toolkit::msgBox(kysymys, toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2) !=
        toolkit::answerYes)
        return;
    if (m_mista == Mista::Kaynnistyksesta) {
        // From the start-up only the path is noted, and the main window is not called. The path is
        // stored before unload so that it is there for the caller to read.
        m_valittu = v.polku;
        unload();
        return;
    }
    // On failure the dialog stays open and another backup can be chosen; the main window has
    // already told the reason.
    if (m_paaikkuna.palautaVarmuuskopio(v.polku)) {
        m_palautettu = true;
        unload();
    }
}

void fPalauta::cKayttaja_Click()
{
    const int i = List1->listIndex();
    // The button is hidden from the start-up, but the origin is checked here as well, since this
    // method is public.
    if (i < 0 || i >= m_kopiot.size() || m_mista != Mista::Ohjelmasta) {
        toolkit::beep();
        return;
    }
    // The result is copied out because valinta ends with the block. The inner dialog is thus gone
    // before this one, its parent, unloads.
    bool palautettiin = false;
    {
        fPalautaKayttaja valinta(m_paaikkuna, m_kopiot[i], this);
        valinta.showModal();
        palautettiin = valinta.palautettu();
    }
    if (palautettiin) {
        m_palautettu = true;
        unload();
    }
}

// ---- one user ---------------------------------------------------------------

fPalautaKayttaja::fPalautaKayttaja(Paaikkuna& paaikkuna, const varmuuskopiot::Varmuuskopio& kopio, QWidget* parent)
    : toolkit::Form(parent), m_paaikkuna(paaikkuna), m_kopio(kopio)
{
    setObjectName(QStringLiteral("fPalautaKayttaja"));
    setCaption(users::Tekstit::tr("Palauta käyttäjä"));
    setClientSizeTwips(5400, 4200);

    auto* ohje = new QLabel(users::Tekstit::tr("Valitse käyttäjä, jonka nimi, tausta ja molemmat viikot palautetaan "
                                               "(%1). Muiden käyttäjien tiedot eivät muutu.")
                                .arg(fPalauta::otsikko(kopio)),
                            this);
    ohje->setObjectName(QStringLiteral("Label1"));
    ohje->setWordWrap(true);
    // Left to itself a QLabel guesses whether its text is rich text; this shows the backup's title
    // literally.
    ohje->setTextFormat(Qt::PlainText);

    List1 = new toolkit::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(users::Tekstit::tr("Varmuuskopion käyttäjät"));
    toolkit::minimumSizeTwips(List1, 4800, 2400);
    ohje->setBuddy(List1);

    cPalauta = painike(this, QStringLiteral("cPalauta"), users::Tekstit::tr("Palauta"));
    cPalauta->setToolTip(users::Tekstit::tr("Palauta valittu käyttäjä"));
    cPalauta->setDefaultButton(true);
    cPalauta->setEnabled(false);
    cPeruuta = painike(this, QStringLiteral("cPeruuta"), users::Tekstit::tr("Peruuta"));
    cPeruuta->setCancelButton(true);
    asettele(*this, ohje, List1, {cPalauta, cPeruuta}, 5400, 4200);

    connect(List1, &toolkit::ListBox::click, this, [this] { cPalauta->setEnabled(List1->listIndex() >= 0); });
    connect(List1, &QAbstractItemView::activated, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cPalauta, &QPushButton::clicked, this, toolkit::guarded([this] { cPalauta_Click(); }));
    connect(cPeruuta, &QPushButton::clicked, this, [this] { unload(); });
}

void fPalautaKayttaja::Form_Load()
{
    centre();
    List1->clear();
    // Set to true only after the whole reading has succeeded, so after an error cPalauta_Click
    // refuses even the entries that were added before it.
    m_kayttajia = false;
    // Lives to the end of the method, so the notice added below is part of the same filling.
    const toolkit::ListBox::Filling taytto(*List1);
    try {
        for (const auto& [kid, nimi] : varmuuskopiot::kayttajaLista(m_kopio.polku)) {
            // The cleaned name is only for show. The user is identified by the kid stored with the
            // row, so two names that look alike still lead to the right user.
            List1->addItem(fPalauta::turvallinen(nimi));
            List1->setItemData(List1->newIndex(), kid);
        }
        m_kayttajia = List1->count() > 0;
    } catch (const store::Error&) {
        toolkit::beep();
    }
    if (List1->count() == 0) {
        List1->addItem(users::Tekstit::tr("Varmuuskopiossa ei ole käyttäjiä."));
        List1->setItemSelectable(0, false);
    }
    List1->setFocus();
}

void fPalautaKayttaja::cPalauta_Click()
{
    const int i = List1->listIndex();
    // The row number alone is not enough, because the notice about missing users is a row too.
    if (i < 0 || !m_kayttajia) {
        toolkit::beep();
        return;
    }
    // The kid comes from the backup, not from the open database, so it is passed together with the
    // backup's path.
    if (m_paaikkuna.palautaKayttaja(m_kopio.polku, List1->itemData(i))) {
        m_palautettu = true;
        unload();
    }
}
