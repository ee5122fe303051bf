// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/fviikkari.h"
#include "timetable/tekstit.h"

#include "timetable/features/aineidenvarit.h"
#include "timetable/features/hetki.h"
#include "timetable/features/kopio.h"
#include "timetable/features/suurennus.h"
#include "timetable/features/tulostus.h"
#include "timetable/features/viikot.h"
#include "timetable/sarakkeet.h"
#include "timetable/viikonpaivat.h"

#include "toolkit/announce.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/kieli.h"
#include "toolkit/picture.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTimer>

static void alustaKuvat()
{
    Q_INIT_RESOURCE(icons);
}

namespace
{

// The pictures of ImageList2 in their order; an empty key has none.
const char* const kuvaAvaimet[] = {"Tulosta", "A",        "B",       "n1",      "n2",    "n3",    "n4",      "n5",
                                   "n6",      "Kayttaja", "",        "",        "Koko",  "Tilit", "Kohteet", "Ohje",
                                   "Asetus",  "Peru",     "Leikkaa", "Kopioi",  "Liita", "Edell", "Seur",    "Mene",
                                   "Sulje",   "Poista",   "Uusi",    "Paivita", "Hylkaa"};

} // namespace

namespace
{

// The headers are the fields' names, which are Finnish: in another language
// the start time and the school days that the file names as the program
// does show in that language. The file's own names stay as they are.
QString sarakkeenOtsikko(int sarake, const QString& kentta)
{
    if (toolkit::kieli() == QLatin1String("fi"))
        return kentta;
    if (sarake == sarake::klo && kentta.compare(QLatin1String("klo"), Qt::CaseInsensitive) == 0)
        return timetable::Tekstit::tr("klo");
    static const char* const paivat[] = {"maanantai", "tiistai", "keskiviikko", "torstai", "perjantai"};
    const int p = sarake - sarake::maanantai;
    if (p >= 0 && p < sarake::paivia && kentta.compare(QLatin1String(paivat[p]), Qt::CaseInsensitive) == 0)
        return koulupaivienNimet().value(p, kentta);
    return kentta;
}

} // namespace

fViikkari::fViikkari(QWidget* parent, Ymparisto ymparisto) : toolkit::Form(parent), m_kello(std::move(ymparisto.kello))
{
    aloitaTaustanEsilataus();
    alustaKuvat();
    setObjectName(QStringLiteral("fViikkari"));
    setMainWindow(true);
    setCaption(timetable::Tekstit::tr("Lukujärjestys"));
    // The picture is read only when the window system asks for the icon,
    // not while the window is being built.
    setWindowIcon(toolkit::iconFromFile(QStringLiteral(":/icons/viikkari.png"), QSize(64, 64)));
    // The laid-out client area is the smallest the window gets.
    setMinimumClientSizeTwips(9585, 6735);

    Image1 = new toolkit::ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setAccessibleName(timetable::Tekstit::tr("Taustakuva"));
    toolkit::placeTwips(Image1, 0, 0, 1215, 735);
    Image1->lower();

    Data1 = new toolkit::DataControl(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setCaption(QStringLiteral("Data1"));
    toolkit::placeTwips(Data1, 3480, 180, 2475, 300);
    // Nothing uses the data control's own navigation: the grid is the view.
    Data1->setVisible(false);

    DBGrid1 = new toolkit::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(timetable::Tekstit::tr("Lukujärjestys"));
    // Start times such as 10.00 fit the narrow time column whole.
    DBGrid1->setTextElideMode(Qt::ElideNone);
    toolkit::placeTwips(DBGrid1, 540, 960, 8595, 4815);
    DBGrid1->setDefaultColumnWidth(paivasarakkeenLeveys());
    DBGrid1->setFillViewport(true);
    DBGrid1->setDataSource(Data1);
    DBGrid1->onKeyPress = [this](std::int16_t& k) { DBGrid1_KeyPress(k); };
    DBGrid1->onError = [this](std::int16_t e, std::int16_t& r) { DBGrid1_Error(e, r); };
    DBGrid1->onRowColChange = [this](int r, int c) { DBGrid1_RowColChange(r, c); };

    Tilarivi1 = new Tilarivi(this);
    Viikkomerkki1 = new Viikkomerkki(this);
    m_ilmoittaja = new toolkit::Announcer(this);
    DBGrid1->onSaid = [this](const QString& teksti) { sano(teksti); };
    DBGrid1->onPlaceSaid = [this](const QString& paikka) {
        if (kaytossa())
            m_ilmoittaja->sayPlace(paikka);
    };

    rakennaKuvat();
    rakennaTyokalut();
    rakennaOminaisuudet(std::move(ymparisto.kysyKalenteritiedosto));
    rakennaKomennot();
    rakennaValikkorivi();
    // A user who has chosen no picture (taustaid 0) sees the first one: its
    // button is marked then, though none is pressed.
    toolkit::passOver([&] { Toolbar1->button(1)->setStandingChoice(true); });
    m_kumous->nimeaKomennot(*komento(QStringLiteral("kumoa")), *komento(QStringLiteral("teeUudelleen")));
    rakennaNappaimet();
    resize(oletusKoko());
    sijoitteleOhjaimet();
}

fViikkari::~fViikkari()
{
    // The grid outlives this part of the window while Qt takes the window
    // down, and still draws: it asks nothing of it from here on.
    if (DBGrid1) {
        DBGrid1->cellLook = nullptr;
        DBGrid1->headerEmphasis = nullptr;
        DBGrid1->headerNote = nullptr;
        disconnect(DBGrid1->model(), nullptr, m_hetki, nullptr);
    }
    m_hetki->pysayta();
}

void fViikkari::rakennaOminaisuudet(Kalenterivienti::Tiedostokysymys kysyKalenteritiedosto)
{
    m_hetki = new Hetki(*this, this);
    m_varit = new Aineidenvarit(*this, this);
    m_suurennus = std::make_unique<Suurennus>(*this);
    m_viikot = new Viikot(*this, *this, *Tilarivi1, this);
    m_kopio = std::make_unique<ViikonKopio>(*this);
    m_kalenteri = std::make_unique<Kalenterivienti>(*this, *m_viikot, std::move(kysyKalenteritiedosto));
    m_kumous = new Kumous(
        *this, *this, [this](std::int32_t kid, std::int16_t n) { naytaTausta(kid, n); }, this);
    m_tulostus = std::make_unique<Tulostus>(*this, *m_varit, *Toolbar1, *Toolbar2, *Tilarivi1);
    m_palautus = std::make_unique<Palautus>(*this, *this, *m_kumous);

    connect(m_hetki, &Hetki::paivitetty, this, [this] { paivitaKuvaus(); });
    connect(m_viikot, &Viikot::muuttui, this, [this] {
        paivitaKuvaus();
        paivitaViikkomerkki();
    });
    DBGrid1->cellLook = [this](int r, int c) { return solunIlme(r, c); };
    DBGrid1->headerEmphasis = [this](int c) { return otsikkoErottuu(c); };
    // Today and now said where they show, on the day's header and the
    // running lesson's cells.
    DBGrid1->headerNote = [this](int c) { return otsikkoErottuu(c) ? timetable::Tekstit::tr("tänään") : QString(); };
    DBGrid1->headerText = [](int c, const QString& kentta) { return sarakkeenOtsikko(c, kentta); };
}

void fViikkari::rakennaKuvat()
{
    int tyhja = 11;
    for (const char* avain : kuvaAvaimet) {
        const QString key = QString::fromLatin1(avain);
        const QString nimi = key.isEmpty() ? QStringLiteral("blank%1").arg(tyhja++) : key;
        // Each picture also at twice the size, for screens of two device
        // pixels a pixel.
        ImageList2.addFiles(key, QStringLiteral(":/icons/%1.bmp").arg(nimi),
                            QStringLiteral(":/icons/%1@2x.bmp").arg(nimi));
        // The toolbars' pictures are drawn for their buttons too, at 24 x 24.
        const QString suuri = QStringLiteral(":/icons/%1-24.png").arg(nimi);
        if (!key.isEmpty() && QFile::exists(suuri))
            ImageList2.addLargeFiles(key, suuri, QStringLiteral(":/icons/%1-24@2x.png").arg(nimi));
    }
}

void fViikkari::rakennaTyokalut()
{
    Toolbar1 = new toolkit::Toolbar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(timetable::Tekstit::tr("Taustakuvat"));
    toolkit::placeTwips(Toolbar1, 540, 5940, 2175, 420);

    Toolbar2 = new toolkit::Toolbar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setAccessibleName(timetable::Tekstit::tr("Komennot"));
    toolkit::placeTwips(Toolbar2, 5460, 5940, 3675, 420);
    // Their buttons come from the command table.

    connect(Toolbar1, &toolkit::Toolbar::buttonClick, this,
            toolkit::guarded([this](toolkit::ToolbarButton* b) { Toolbar1_ButtonClick(b); }));
    connect(Toolbar2, &toolkit::Toolbar::buttonClick, this,
            toolkit::guarded([this](toolkit::ToolbarButton* b) { Toolbar2_ButtonClick(b); }));
}

void fViikkari::Form_Unload(std::int16_t& /*Cancel*/)
{
    // Typed text is stored before the window goes.
    DBGrid1->storePendingEdit();
    if (m_suljettu == 0 && kanta && kanta->isOpen()) {
        kanta->close();
        ++m_suljettu;
    }
    m_lukko.unlock();
}

double paivasarakkeenLeveys()
{
    return 1530;
}

std::int16_t fViikkari::aloitusviikko(std::int32_t kid)
{
    return m_viikot->aloitusviikko(kid);
}

void fViikkari::kayttajaPoistettu(std::int32_t kid)
{
    m_kumous->unohdaKayttaja(kid);
}

bool fViikkari::palautaVarmuuskopio(const QString& polku)
{
    return m_palautus->palautaVarmuuskopio(polku);
}

bool fViikkari::palautaKayttaja(const QString& polku, std::int32_t kid)
{
    return m_palautus->palautaKayttaja(polku, kid);
}

bool fViikkari::kaytossa() const
{
    // A modal dialog counts as soon as it is shown: the window system may
    // tell of its activation only later.
    return isActiveWindow() && !QApplication::activeModalWidget();
}

void fViikkari::sano(const QString& teksti)
{
    // Only to whoever works in this window: not while a dialog is in use.
    if (m_ilmoittaja && kaytossa())
        m_ilmoittaja->say(teksti);
}

void fViikkari::paivitaViikkomerkki(bool kerro)
{
    std::optional<int> pariteetti;
    toolkit::passOver([&] { pariteetti = m_viikot->aViikkojenPariteetti(m_naytettyKid); });
    Viikkomerkki1->nayta(m_naytettyViikko, pariteetti, m_kello.today());
    sijoitteleOhjaimet();
    // A change of week leaves the focus where it was (in the grid), so a
    // screen reader would say nothing of it: the label's text is said.
    // Not while a dialog (the users dialog choosing a user) is in use.
    if (kerro && !Viikkomerkki1->teksti().isEmpty())
        sano(Viikkomerkki1->teksti());
}
