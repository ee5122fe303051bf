// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/varit.h"
#include "files/ascii.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <vector>

const std::array<QColor, 12>& aineidenVarit()
{
    // Chosen by a search over light colours (contrast with black 9.2 to 17.3)
    // for the largest smallest difference between any two, seen with normal
    // colour vision and through the simulations of the three dichromacies.
    static const std::array<QColor, 12> varit = {
        QColor(0xF0, 0xB4, 0xC3), // ruusu
        QColor(0xFF, 0xE1, 0xF0), // vaaleanpunainen
        QColor(0xD2, 0xA5, 0xD2), // lila
        QColor(0xE1, 0xD2, 0xFF), // laventeli
        QColor(0x96, 0xB4, 0xFF), // sinivioletti
        QColor(0x69, 0xE1, 0xD2), // akvamariini
        QColor(0x3C, 0xC3, 0xA5), // sinivihreä
        QColor(0xA5, 0xF0, 0xC3), // minttu
        QColor(0xA5, 0xD2, 0x96), // vihreä
        QColor(0x96, 0xB4, 0x87), // salvia
        QColor(0xB4, 0xB4, 0x69), // oliivi
        QColor(0xD2, 0xF0, 0xA5), // limetti
    };
    return varit;
}

namespace
{

// A word that only says where: a room, a class room.
bool paikanSana(QString sana)
{
    static const QStringList sanat = {QStringLiteral("lk"),   QStringLiteral("luokka"), QStringLiteral("huone"),
                                      QStringLiteral("h"),    QStringLiteral("tila"),   QStringLiteral("sali"),
                                      QStringLiteral("room"), QStringLiteral("rak")};
    sana.removeIf([](QChar c) { return QStringView(u".:()[],;/-").contains(c); });
    return sanat.contains(sana);
}

bool numeroSana(const QString& sana)
{
    for (const QChar c : sana)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

namespace
{

// The text before its note: a second line, a comma, a semicolon, a bracket
// or a dash between words ("Liikunta, ota sisäkengät", "Kotitalous (tuo
// esiliina)", "Äidinkieli 203 – kirjasto") start one. A hyphen inside a word
// ("B1-ruotsi", "ympäristö- ja luonnontieto") does not. A text that is all
// note stays whole.
QString ennenHuomautusta(const QString& teksti)
{
    const qsizetype n = teksti.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        if (QStringView(u"\n\r\u2028\u2029,;([{\u2013\u2014").contains(teksti[i]))
            break;
        // A dash between blanks, or at the end after one.
        if (files::isBlank(teksti[i]) && i + 1 < n && teksti[i + 1] == u'-') {
            qsizetype j = i + 1;
            while (j < n && teksti[j] == u'-')
                ++j;
            if (j == n || files::isBlank(teksti[j]))
                break;
        }
    }
    if (i == n)
        return teksti;
    const QString alku = teksti.left(i);
    return alku.trimmed().isEmpty() ? teksti : alku;
}

} // namespace

QString aineenTunniste(const QString& teksti)
{
    QStringList sanat = files::splitAtBlanks(ennenHuomautusta(teksti).toLower());
    // From the end: numbers and the words that go with them, never the first word.
    while (sanat.size() > 1 && (numeroSana(sanat.last()) || paikanSana(sanat.last())))
        sanat.removeLast();
    QString tunniste = sanat.join(QLatin1Char(' '));
    // A separator left hanging at the end: "Matikka, 204", "Matikka (204)".
    while (tunniste.size() > 1 && QStringLiteral(",;:/-(").contains(tunniste.back()))
        tunniste.chop(1);
    return tunniste.trimmed();
}

namespace
{

// The subjects of a Finnish school week, with the names and short forms
// pupils write for them in Finnish, Swedish and English, each on a colour of
// its own where twelve colours allow. Svenska is the mother tongue of a
// Swedish-language school and finska its second national language, as suomi
// and ruotsi are in a Finnish-language one; in English, Finnish and Swedish
// are as a Finnish-language school has them. Twelve subjects of the sixth grade (the first twelve rows) take all
// twelve colours; the rest share with one they rarely meet on the same day:
// kemia and maantieto take over from ympäristöoppi, which they replace after
// the sixth grade; et goes with uskonto (a pupil has one of them); the others
// pair a subject of a few hours with another of a few hours, and ranska and
// saksa go with different ones. Any other text takes its colour from a hash.
struct Aine {
    int vari;
    QStringList nimet;
};

const std::vector<Aine>& tunnetutAineet()
{
    static const std::vector<Aine> aineet = [] {
        const auto l = [](std::initializer_list<const char*> nimet) {
            QStringList tulos;
            for (const char* n : nimet)
                tulos << QString::fromUtf8(n);
            return tulos;
        };
        return std::vector<Aine>{
            {0, l({"äidinkieli", "äidinkieli ja kirjallisuus", "suomen kieli ja kirjallisuus", "suomi", "äikkä", "äi",
                   "modersmål", "modersmål och litteratur", "svenska och litteratur", "svenska", "finnish"})},
            {4, l({"matematiikka", "matikka", "mate", "ma", "matematik", "matte", "mathematics", "maths", "math"})},
            {8, l({"englanti", "enkku", "en", "a1-englanti", "a-englanti", "engelska", "eng", "english"})},
            {2, l({"ruotsi", "ruotsin kieli", "b1-ruotsi", "ru", "b-ruotsi", "finska", "fi", "swedish"})},
            {10, l({"historia", "hissa", "hi", "history"})},
            {3, l({"yhteiskuntaoppi", "yhteiskunta", "yhteiskuntatieto", "yh", "yhtis", "samhällslära",
                   "samhällskunskap", "social studies", "civics"})},
            {7, l({"ympäristöoppi", "ympäristötieto", "ympäristö- ja luonnontieto", "ymppä", "ympäristö", "ymp",
                   "omgivningslära", "environmental studies"})},
            {11, l({"uskonto", "ev.lut. uskonto", "ev. lut. uskonto", "evl", "ortodoksinen uskonto",
                    "katolinen uskonto", "islam", "ue", "uo", "uskis", "religion", "religious education", "re"})},
            {1, l({"musiikki", "musa", "mu", "musik", "music"})},
            {5, l({"kuvataide", "kuvis", "kuviss", "ku", "bildkonst", "bild", "art", "visual arts"})},
            {9,
             l({"käsityö", "käsityöt", "kässä", "tekninen työ", "tekninen käsityö", "tekstiilityö", "tekstiilikäsityö",
                "puutyö", "tekninen", "tekstiili", "kä", "slöjd", "teknisk slöjd", "textilslöjd", "crafts", "craft"})},
            {6, l({"liikunta", "liikka", "liikunta tytöt", "liikunta pojat", "jumppa", "li", "gymnastik", "gympa",
                   "idrott", "physical education", "pe", "sport", "sports"})},
            {7, l({"kemia", "kemma", "ke", "kemi", "chemistry"})},
            {7, l({"maantieto", "maantiede", "ge", "geografi", "geography"})},
            {11,
             l({"et", "elämänkatsomustieto", "elämänkatsomus", "livsåskådningskunskap", "livsåskådning", "ethics"})},
            {11, l({"opo", "oppilaanohjaus", "ohjaus", "op", "elevhandledning", "studiehandledning", "guidance"})},
            {10, l({"fysiikka", "fyssa", "fysa", "fy", "fysik", "physics"})},
            {10, l({"saksa", "a2-saksa", "b2-saksa", "tyska", "german"})},
            {3, l({"biologia", "bilsa", "bio", "bi", "biologi", "biology"})},
            {1, l({"terveystieto", "terkka", "te", "hälsokunskap", "health education", "health"})},
            {5, l({"kotitalous", "kotsa", "ko", "huslig ekonomi", "hemkunskap", "home economics"})},
            {9, l({"ranska", "a2-ranska", "b2-ranska", "franska", "french"})},
        };
    }();
    return aineet;
}

int tunnetunAineenVari(const QString& tunniste)
{
    static const QHash<QString, int> varit = [] {
        QHash<QString, int> h;
        for (const Aine& a : tunnetutAineet())
            for (const QString& n : a.nimet)
                h.insert(n, a.vari);
        return h;
    }();
    return varit.value(tunniste, -1);
}

} // namespace

QColor aineenVari(const QString& teksti)
{
    const QString tunniste = aineenTunniste(teksti);
    if (tunniste.isEmpty())
        return QColor();
    if (const int tunnettu = tunnetunAineenVari(tunniste); tunnettu >= 0)
        return aineidenVarit()[std::size_t(tunnettu)];
    // "Uskonto / ET": the first of the alternatives, when it is known.
    if (const qsizetype kauttaviiva = tunniste.indexOf(QLatin1Char('/')); kauttaviiva > 0) {
        if (const int tunnettu = tunnetunAineenVari(tunniste.left(kauttaviiva).trimmed()); tunnettu >= 0)
            return aineidenVarit()[std::size_t(tunnettu)];
    }
    // FNV-1a over the UTF-8 text: the same on every computer and every run
    // (Qt's own hash is seeded per process).
    std::uint32_t h = 2166136261u;
    for (const char c : tunniste.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return aineidenVarit()[h % aineidenVarit().size()];
}
