// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/varit.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdint>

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

namespace {

// A word that only says where: a room, a class room.
bool paikanSana(QString sana)
{
    static const QStringList sanat = {QStringLiteral("lk"),    QStringLiteral("luokka"), QStringLiteral("huone"),
                                      QStringLiteral("h"),     QStringLiteral("tila"),   QStringLiteral("sali"),
                                      QStringLiteral("room"),  QStringLiteral("rak")};
    static const QRegularExpression merkit(QStringLiteral("[.:()\\[\\],;/-]"));
    sana.remove(merkit);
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

QString aineenTunniste(const QString& teksti)
{
    static const QRegularExpression valit(QStringLiteral("\\s+"));
    QStringList sanat = teksti.toLower().split(valit, Qt::SkipEmptyParts);
    // From the end: numbers and the words that go with them, never the first word.
    while (sanat.size() > 1 && (numeroSana(sanat.last()) || paikanSana(sanat.last())))
        sanat.removeLast();
    QString tunniste = sanat.join(QLatin1Char(' '));
    // A separator left hanging at the end: "Matikka, 204", "Matikka (204)".
    while (tunniste.size() > 1 && QStringLiteral(",;:/-(").contains(tunniste.back()))
        tunniste.chop(1);
    return tunniste.trimmed();
}

QColor aineenVari(const QString& teksti)
{
    const QString tunniste = aineenTunniste(teksti);
    if (tunniste.isEmpty())
        return QColor();
    // FNV-1a over the UTF-8 text: the same on every computer and every run
    // (Qt's own hash is seeded per process).
    std::uint32_t h = 2166136261u;
    for (const char c : tunniste.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return aineidenVarit()[h % aineidenVarit().size()];
}
