// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/varmuuskopiot.h"

#include "store/engine.h"
#include "toolkit/program.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace varmuuskopiot {

namespace {

const QRegularExpression& kaava()
{
    static const QRegularExpression re(QStringLiteral("^vuoro-(\\d{4}-\\d{2}-\\d{2})(-loki)?\\.bak$"));
    return re;
}

void teeKansio(const QString& k)
{
    toolkit::makeFolder(k);
}

} // namespace

QString kansio(const QString& kantaPath)
{
    return QFileInfo(kantaPath).absolutePath() + QStringLiteral("/varmuuskopiot");
}

QString nimi(const QDate& paiva, const QString& lisa)
{
    return QStringLiteral("vuoro-") + paiva.toString(QStringLiteral("yyyy-MM-dd")) +
           (lisa.isEmpty() ? QString() : QLatin1Char('-') + lisa) + QStringLiteral(".bak");
}

QDate paivaOf(const QString& path)
{
    const QDateTime t = QFileInfo(path).lastModified();
    return t.isValid() ? t.date() : QDate::currentDate();
}

void siirra(const QString& bak)
{
    const QFileInfo tieto(bak);
    if (!tieto.exists() || !tieto.isFile() || tieto.isSymLink()) {
        // 53 when there is none, as the deletion it replaces; what is no
        // file fails as its deletion would.
        toolkit::deleteFile(bak);
        return;
    }
    const QString k = kansio(bak);
    teeKansio(k);
    toolkit::replaceFile(bak, k + QLatin1Char('/') + nimi(paivaOf(bak)));
    karsi(k);
}

void talletaEnnenLokia(const QString& mdb)
{
    const QString k = kansio(mdb);
    teeKansio(k);
    toolkit::copyFile(mdb, k + QLatin1Char('/') + nimi(paivaOf(mdb), QStringLiteral("loki")));
    karsi(k);
}

void talletaKopio(const QString& mdb)
{
    const QString k = kansio(mdb);
    teeKansio(k);
    toolkit::copyFile(mdb, k + QLatin1Char('/') + nimi(paivaOf(mdb)));
    karsi(k);
}

void karsi(const QString& k)
{
    const QStringList tiedostot = QDir(k).entryList(QDir::Files | QDir::Hidden);
    std::map<QString, QStringList, std::greater<>> paivittain; // newest day first
    // A name of a day still to come (its file was saved while the clock ran
    // ahead) is kept but counts for no day: else a fortnight of such names
    // would have every backup put away from then on removed at once.
    const QString tanaan = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& t : tiedostot) {
        const QRegularExpressionMatch m = kaava().match(t);
        if (m.hasMatch() && m.captured(1) <= tanaan)
            paivittain[m.captured(1)].append(t);
    }
    int n = 0;
    for (const auto& [paiva, nimet] : paivittain) {
        if (++n <= paivia)
            continue;
        for (const QString& t : nimet) {
            try {
                toolkit::deleteFile(k + QLatin1Char('/') + t);
            } catch (const std::exception&) {
            }
        }
    }
}

QList<Varmuuskopio> luettelo(const QString& kantaPath)
{
    QList<Varmuuskopio> out;
    const QString k = kansio(kantaPath);
    for (const QString& t : QDir(k).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = kaava().match(t);
        if (!m.hasMatch())
            continue;
        Varmuuskopio v;
        v.polku = k + QLatin1Char('/') + t;
        v.paiva = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
        v.ennenLokia = !m.captured(2).isEmpty();
        try {
            store::refuseSpecialFiles(v.polku);
            store::Database db = store::defaultWorkspace().openSnapshot(v.polku);
            store::Recordset rs = db.openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Dynaset);
            while (!rs.eof()) {
                const QVariant n = rs.field(QStringLiteral("nimi"));
                v.kayttajat << (n.isNull() ? QString() : n.toString());
                rs.moveNext();
            }
            rs.close();
            db.close();
            v.luettava = true;
        } catch (const std::exception&) {
        }
        out.append(v);
    }
    std::sort(out.begin(), out.end(), [](const Varmuuskopio& a, const Varmuuskopio& b) {
        return a.paiva != b.paiva ? a.paiva > b.paiva : a.ennenLokia < b.ennenLokia;
    });
    return out;
}

} // namespace varmuuskopiot
