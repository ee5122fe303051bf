// SPDX-License-Identifier: GPL-3.0-or-later
// The printed week, drawn with QPainter on whatever device it is given.
#include "timetable/features/sivu.h"
#include "timetable/tekstit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// The cells' font starts at this size and is made smaller, step by step,
// until every row fits the page; below the smallest size the rows are
// squeezed instead.
constexpr double suurinKoko = 11.0;
constexpr double pieninKoko = 3.0;
constexpr double otsikonKoko = 16.0;

QFont kirjasin(double pisteet, bool lihava)
{
    QFont f(QGuiApplication::font().family());
    f.setPointSizeF(pisteet);
    f.setBold(lihava);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// Line breaks typed or stored in a cell break the line on paper as well.
QString rivinvaihdoin(QString teksti)
{
    teksti.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    teksti.replace(QLatin1Char('\n'), QChar::LineSeparator);
    teksti.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return teksti;
}

// A text laid out in lines of the given width: between words where it can,
// inside a word too long for the line. Returns the height of the lines.
double asettele(QTextLayout& layout, double leveys)
{
    QTextOption optio;
    optio.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(optio);
    layout.setCacheEnabled(true);
    double y = 0;
    layout.beginLayout();
    for (QTextLine rivi = layout.createLine(); rivi.isValid(); rivi = layout.createLine()) {
        rivi.setLineWidth(leveys);
        rivi.setPosition(QPointF(0, y));
        y += rivi.height();
    }
    layout.endLayout();
    return y;
}

struct Solu {
    std::unique_ptr<QTextLayout> layout;
    double korkeus = 0;
};

// The week laid out at one font size.
struct Asettelu {
    double koko = suurinKoko;
    double aikaLeveys = 0;
    double paivaLeveys = 0;
    double otsakeKorkeus = 0;
    std::vector<std::vector<Solu>> solut; // per row: the time, then the days
    std::vector<double> korkeudet;        // the height each row needs
    double yhteensa = 0;
};

Asettelu asetteleKoossa(const TulostettavaViikko& viikko, double leveys, double koko, double vaaka, double pysty,
                        QPaintDevice* laite)
{
    Asettelu a;
    a.koko = koko;
    const QFont teksti = kirjasin(koko, false);
    const QFont otsake = kirjasin(koko, true);
    const QFontMetricsF tm(teksti, laite);
    const QFontMetricsF om(otsake, laite);

    double aika = om.horizontalAdvance(viikko.aikaOtsikko);
    for (const auto& rivi : viikko.rivit)
        aika = std::max(aika, tm.horizontalAdvance(rivi.klo));
    a.aikaLeveys = aika + 3 * vaaka;
    const int paivia = std::max<int>(1, static_cast<int>(viikko.paivaOtsikot.size()));
    a.paivaLeveys = std::max(0.0, (leveys - a.aikaLeveys) / paivia);
    a.otsakeKorkeus = om.height() + 2 * pysty;

    const double tyhja = tm.height() + 2 * pysty;
    for (const auto& rivi : viikko.rivit) {
        std::vector<Solu> solut;
        double korkein = tyhja;
        for (int s = 0; s <= paivia; ++s) {
            Solu solu;
            const QString t = s == 0 ? rivi.klo : rivi.paivat.value(s - 1);
            solu.layout = std::make_unique<QTextLayout>(rivinvaihdoin(t), teksti, laite);
            const double tila = (s == 0 ? a.aikaLeveys : a.paivaLeveys) - 2 * vaaka;
            solu.korkeus = asettele(*solu.layout, std::max(1.0, tila));
            korkein = std::max(korkein, solu.korkeus + 2 * pysty);
            solut.push_back(std::move(solu));
        }
        a.solut.push_back(std::move(solut));
        a.korkeudet.push_back(korkein);
        a.yhteensa += korkein;
    }
    return a;
}

// The title: whose week on the left, which week on the right. Returns
// where the title ends.
double piirraOtsikko(QPainter& painter, const QRectF& alue, const TulostettavaViikko& viikko, double mm)
{
    const QFont otsikko = kirjasin(otsikonKoko, true);
    const QFontMetricsF om(otsikko, painter.device());
    painter.setFont(otsikko);
    painter.setPen(Qt::black);
    const QRectF otsikkoAlue(alue.left(), alue.top(), alue.width(), om.height());
    const QString viikkoNimi = viikonNimi(viikko.viikko);
    const double viikonLeveys = om.horizontalAdvance(viikkoNimi);
    painter.drawText(
        QRectF(otsikkoAlue.left(), otsikkoAlue.top(), otsikkoAlue.width() - viikonLeveys - 5 * mm,
               otsikkoAlue.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        om.elidedText(tulosteenOtsikko(viikko), Qt::ElideRight, otsikkoAlue.width() - viikonLeveys - 5 * mm));
    painter.drawText(otsikkoAlue, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, viikkoNimi);
    return otsikkoAlue.bottom();
}

// The week laid out at the largest font at which every row fits between
// yla and the bottom of the area (at the smallest size when none does).
Asettelu suurinSopiva(const TulostettavaViikko& viikko, const QRectF& alue, double yla, double vaaka, double pysty,
                      QPaintDevice* laite)
{
    Asettelu a;
    for (double koko = suurinKoko;; koko -= koko > 6.0 ? 0.5 : 0.25) {
        a = asetteleKoossa(viikko, alue.width(), koko, vaaka, pysty, laite);
        if (yla + a.otsakeKorkeus + a.yhteensa <= alue.bottom() || koko <= pieninKoko)
            return a;
    }
}

// The table on the page: the columns' edges, the rows' edges and heights.
struct Taulukko {
    std::vector<double> sarakkeet; // each column's left edge, the right edge last
    std::vector<double> rivit;     // the header's top, each row's top, the bottom last
    std::vector<double> korkeudet; // each row's height
    double vasen() const { return sarakkeet.front(); }
    double oikea() const { return sarakkeet.back(); }
    double ala() const { return rivit.back(); }
};

// The rows share the page below yla: room to spare goes to every row
// alike, and rows that still do not fit are squeezed alike.
Taulukko jaaSivu(const Asettelu& a, const QRectF& alue, double yla, int paivia)
{
    Taulukko t;
    const double tilaa = std::max(0.0, alue.bottom() - yla - a.otsakeKorkeus);
    t.korkeudet = a.korkeudet;
    if (!t.korkeudet.empty()) {
        if (a.yhteensa <= tilaa) {
            const double lisa = (tilaa - a.yhteensa) / static_cast<double>(t.korkeudet.size());
            for (double& k : t.korkeudet)
                k += lisa;
        } else {
            for (double& k : t.korkeudet)
                k *= tilaa / a.yhteensa;
        }
    }
    t.sarakkeet = {alue.left(), alue.left() + a.aikaLeveys};
    for (int s = 1; s <= paivia; ++s)
        t.sarakkeet.push_back(alue.left() + a.aikaLeveys + s * a.paivaLeveys);
    t.rivit = {yla, yla + a.otsakeKorkeus};
    for (double k : t.korkeudet)
        t.rivit.push_back(t.rivit.back() + k);
    return t;
}

// The header row on a light grey, the cells that have a colour of their own.
void piirraTaustat(QPainter& painter, const Taulukko& t, const Asettelu& a, const TulostettavaViikko& viikko)
{
    painter.fillRect(QRectF(t.vasen(), t.rivit[0], t.oikea() - t.vasen(), a.otsakeKorkeus), QColor(0xee, 0xee, 0xee));
    const int paivia = static_cast<int>(viikko.paivaOtsikot.size());
    for (std::size_t r = 0; r < t.korkeudet.size(); ++r) {
        const auto& taustat = viikko.rivit[r].taustat;
        for (int s = 0; s < paivia; ++s) {
            const QColor c = taustat.value(s);
            if (c.isValid())
                painter.fillRect(QRectF(t.sarakkeet[s + 1], t.rivit[r + 1], a.paivaLeveys, t.korkeudet[r]), c);
        }
    }
}

// The headers: the time column's to the right, the days' from the left.
void piirraOtsakkeet(QPainter& painter, const Taulukko& t, const Asettelu& a, const TulostettavaViikko& viikko,
                     double vaaka)
{
    painter.setFont(kirjasin(a.koko, true));
    painter.setPen(Qt::black);
    for (std::size_t s = 0; s + 1 < t.sarakkeet.size(); ++s) {
        const QString teksti = s == 0 ? viikko.aikaOtsikko : viikko.paivaOtsikot[s - 1];
        const double oikeaTila = s == 0 ? 1.5 * vaaka : vaaka;
        const QRectF solu(t.sarakkeet[s] + vaaka, t.rivit[0], t.sarakkeet[s + 1] - t.sarakkeet[s] - vaaka - oikeaTila,
                          a.otsakeKorkeus);
        painter.drawText(solu, (s == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                         teksti);
    }
}

// The cells' text: the start times to the right, so that their full stops
// line up, the lessons from the left, each in the middle of its row's
// height.
void piirraTekstit(QPainter& painter, const Taulukko& t, const Asettelu& a, double vaaka, double pysty)
{
    const std::size_t sarakkeita = t.sarakkeet.size() - 1;
    for (std::size_t r = 0; r < t.korkeudet.size(); ++r) {
        for (std::size_t s = 0; s < sarakkeita && s < a.solut[r].size(); ++s) {
            const Solu& solu = a.solut[r][s];
            const double leveys = t.sarakkeet[s + 1] - t.sarakkeet[s];
            double x = t.sarakkeet[s] + vaaka;
            if (s == 0 && solu.layout->lineCount() > 0)
                x = t.sarakkeet[s] + leveys - 1.5 * vaaka - solu.layout->lineAt(0).naturalTextWidth();
            const double y = t.rivit[r + 1] + std::max(pysty, (t.korkeudet[r] - solu.korkeus) / 2);
            solu.layout->draw(&painter, QPointF(x, y));
        }
    }
}

// Thin lines between the cells, a firmer frame and a line under the headers.
void piirraViivat(QPainter& painter, const Taulukko& t, double mm)
{
    QPen ohut(QColor(0x80, 0x80, 0x80));
    ohut.setWidthF(0.2 * mm);
    painter.setPen(ohut);
    for (std::size_t i = 2; i + 1 < t.rivit.size(); ++i)
        painter.drawLine(QPointF(t.vasen(), t.rivit[i]), QPointF(t.oikea(), t.rivit[i]));
    for (std::size_t i = 1; i + 1 < t.sarakkeet.size(); ++i)
        painter.drawLine(QPointF(t.sarakkeet[i], t.rivit[0]), QPointF(t.sarakkeet[i], t.ala()));
    QPen kehys(QColor(0x40, 0x40, 0x40));
    kehys.setWidthF(0.35 * mm);
    painter.setPen(kehys);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(t.vasen(), t.rivit[1]), QPointF(t.oikea(), t.rivit[1]));
    painter.drawRect(QRectF(t.vasen(), t.rivit[0], t.oikea() - t.vasen(), t.ala() - t.rivit[0]));
}

} // namespace

QString viikonNimi(std::int16_t vko)
{
    if (vko == 1)
        return timetable::Tekstit::tr("A-viikko");
    if (vko == 2)
        return timetable::Tekstit::tr("B-viikko");
    return timetable::Tekstit::tr("Viikko %1").arg(vko);
}

QString tulosteenOtsikko(const TulostettavaViikko& viikko)
{
    const QString nimi = viikko.nimi.simplified();
    return nimi.isEmpty() ? timetable::Tekstit::tr("Lukujärjestys") : timetable::Tekstit::tr("Lukujärjestys: ") + nimi;
}

QString nimiTiedostonimeen(const QString& nimi)
{
    static const QRegularExpression kielletyt(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f\\x7f]"));
    QString tulos = nimi.simplified();
    tulos.replace(kielletyt, QStringLiteral("_"));
    while (tulos.startsWith(QLatin1Char('.')))
        tulos.remove(0, 1);
    return tulos.trimmed();
}

QString pdfTiedostonNimi(const TulostettavaViikko& viikko)
{
    const QString nimi = nimiTiedostonimeen(viikko.nimi);
    QString viikkoNimi = viikonNimi(viikko.viikko);
    viikkoNimi.replace(QLatin1Char(' '), QLatin1Char('-'));
    QString tiedosto = timetable::Tekstit::tr("Lukujärjestys-");
    if (!nimi.isEmpty())
        tiedosto += nimi + QLatin1Char('-');
    return tiedosto + viikkoNimi + QStringLiteral(".pdf");
}

double piirraViikko(QPainter& painter, const QRectF& alue, const TulostettavaViikko& viikko)
{
    QPaintDevice* laite = painter.device();
    const double mm = laite->logicalDpiY() / 25.4;
    const double vaaka = 1.5 * mm;
    const double pysty = 1.0 * mm;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const double taulukkoYla = piirraOtsikko(painter, alue, viikko, mm) + 3 * mm;
    const Asettelu a = suurinSopiva(viikko, alue, taulukkoYla, vaaka, pysty, laite);
    const Taulukko t = jaaSivu(a, alue, taulukkoYla, static_cast<int>(viikko.paivaOtsikot.size()));
    piirraTaustat(painter, t, a, viikko);
    piirraOtsakkeet(painter, t, a, viikko, vaaka);
    piirraTekstit(painter, t, a, vaaka, pysty);
    piirraViivat(painter, t, mm);

    painter.restore();
    return a.koko;
}
