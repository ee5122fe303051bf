// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/varmuuskopiot.h"
#include "users/tekstit.h"

#include "store/engine.h"
#include "toolkit/program.h"
#include "toolkit/toolkiterror.h"

#include "files/ascii.h"
#include "files/files.h"
#include "files/names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace varmuuskopiot
{

namespace
{

// vuoro-DATE[-HHMMSS][-n][-tag].bak; the number tells apart names of one
// second, and the date and time are checked apart (a name of this form
// with no real date is known but dated nowhere). The fields after the date
// are each optional and in this order; a field of six digits is the time
// where it can be (then a shorter number), and a line feed may end the name.
struct Kentat {
    QStringView paiva, kello, lisa;
};

std::optional<Kentat> kentat(QStringView nimi)
{
    if (nimi.endsWith(u'\n'))
        nimi.chop(1);
    const QLatin1StringView alku("vuoro-"), loppu(".bak");
    if (!nimi.startsWith(alku) || !nimi.endsWith(loppu) || nimi.size() < alku.size() + 10 + loppu.size())
        return std::nullopt;
    Kentat k;
    k.paiva = nimi.sliced(alku.size(), 10);
    for (qsizetype i = 0; i < 10; ++i)
        if ((i == 4 || i == 7) ? k.paiva[i] != u'-' : !files::isDigit(k.paiva[i]))
            return std::nullopt;
    const QStringView muut = nimi.sliced(alku.size() + 10, nimi.size() - alku.size() - 10 - loppu.size());
    if (muut.isEmpty())
        return k;
    if (muut[0] != u'-')
        return std::nullopt;
    const QList<QStringView> osat = muut.sliced(1).split(u'-');
    auto onLisa = [](QStringView s) { return s == QLatin1StringView("loki") || s == QLatin1StringView("palautus"); };
    // Which of time, number and tag the fields are: the first way that fits,
    // a field present tried before one left out.
    for (const int tavat : {0b111, 0b110, 0b101, 0b100, 0b011, 0b010, 0b001}) {
        if (std::popcount(static_cast<unsigned>(tavat)) != osat.size())
            continue;
        qsizetype i = 0;
        bool sopii = true;
        Kentat t = k;
        if (tavat & 0b100)
            sopii = files::digitsOnly(t.kello = osat[i++], 6, 6);
        if (sopii && (tavat & 0b010))
            sopii = files::digitsOnly(osat[i++], 1, 6);
        if (sopii && (tavat & 0b001))
            sopii = onLisa(t.lisa = osat[i++]);
        if (sopii)
            return t;
    }
    return std::nullopt;
}

// A field of ASCII digits as its number.
int luku(QStringView numerot)
{
    int n = 0;
    for (const QChar c : numerot)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

// A regular file of its own, not a link nor a folder.
bool tavallinen(const QString& polku)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(polku).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name of a time and tag; the second and later names of one second
// carry their number.
QString nimiNumerolla(const QDateTime& aika, int n, const QString& lisa)
{
    return QStringLiteral("vuoro-") + aika.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
           (n > 1 ? QLatin1Char('-') + QString::number(n) : QString()) +
           (lisa.isEmpty() ? QString() : QLatin1Char('-') + lisa) + QStringLiteral(".bak");
}

// Renames the entry nimi of data to the first free name of its time in the
// backup folder k: a name that is taken, by a backup, a folder or anything
// else, is never replaced.
QString vapaalle(const files::Folder& data, const QString& nimi, const files::Folder& k, const QDateTime& aika,
                 const QString& lisa)
{
    for (int n = 1;; ++n) {
        const QString kohde = nimiNumerolla(aika, n, lisa);
        try {
            data.rename(nimi, k, kohde, files::Replace::No);
            return kohde;
        } catch (const files::Error& e) {
            if (e.code() != EEXIST || n >= 999)
                throw;
        }
    }
}

// The time of the data in an entry of a folder, as aikaOf tells it.
QDateTime aikaOf(const files::Folder& kansio, const QString& nimi)
{
    const QDateTime nyt = QDateTime::currentDateTime();
    const auto st = kansio.status(nimi);
    if (!st)
        return nyt;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(st->st_mtim.tv_sec);
    if (!t.isValid() || t > nyt || t.date().year() < 2000)
        return nyt;
    return t;
}

void karsi(const files::Folder& k, const QString& saastettava);

const QString kansionNimi = QStringLiteral("varmuuskopiot");

} // namespace

QString kansio(const QString& kantaPath)
{
    return QFileInfo(kantaPath).absolutePath() + QStringLiteral("/varmuuskopiot");
}

QString nimi(const QDateTime& aika, const QString& lisa)
{
    return nimiNumerolla(aika, 1, lisa);
}

std::optional<Nimi> tunnista(const QString& tiedostonimi)
{
    const std::optional<Kentat> m = kentat(tiedostonimi);
    if (!m)
        return std::nullopt;
    Nimi n;
    n.lisa = m->lisa.toString();
    // The fields are digits in their places (kentat): read as numbers, a day
    // or time that does not exist is invalid, as Qt's parser of a format
    // finds it. That parser is not used here: it is code that a start would
    // otherwise map (128 KiB) for these names alone.
    const QDate paiva(luku(m->paiva.sliced(0, 4)), luku(m->paiva.sliced(5, 2)), luku(m->paiva.sliced(8, 2)));
    if (m->kello.isEmpty()) {
        if (paiva.isValid())
            n.aika = QDateTime(paiva, QTime(0, 0));
    } else {
        const int h = luku(m->kello.sliced(0, 2)), min = luku(m->kello.sliced(2, 2)), sek = luku(m->kello.sliced(4, 2));
        const QTime kello = QTime::isValid(h, min, sek) ? QTime(h, min, sek) : QTime();
        if (paiva.isValid() && kello.isValid()) {
            n.aika = QDateTime(paiva, kello);
            n.kellonaika = true;
        }
    }
    return n;
}

QDateTime aikaOf(const QString& path)
{
    const QDateTime nyt = QDateTime::currentDateTime();
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return nyt;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    if (!t.isValid() || t > nyt || t.date().year() < 2000)
        return nyt;
    return t;
}

bool kansioKelpaa(const QString& kantaPath, QString* syy)
{
    const QString k = kansio(kantaPath);
    struct stat st {
    };
    if (::lstat(QFile::encodeName(k).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        if (syy)
            *syy = (S_ISLNK(st.st_mode) ? users::Tekstit::tr("kansion tilalla on linkki: ")
                                        : users::Tekstit::tr("kansion tilalla on tiedosto: ")) +
                   QDir::toNativeSeparators(k);
        return false;
    }
    try {
        toolkit::makeFolder(k);
        return true;
    } catch (const store::Error& e) {
        if (syy)
            *syy = e.description();
        return false;
    }
}

// The data folder and its backup folder are each opened once and never
// through a link, and every step goes through their descriptors: a second
// program that puts a link or a folder of its own in place of either
// meanwhile changes nothing outside the data folder.
QString siirra(const QString& bak)
{
    if (!tavallinen(bak)) {
        // 53 when there is none, as the deletion it replaces; what is no
        // file fails as its deletion would.
        toolkit::deleteFile(bak);
        return QString();
    }
    try {
        const auto [data, nimi] = files::Folder::openParentOf(bak);
        const files::Folder k = data.makeFolder(kansionNimi);
        const QString kohde = vapaalle(data, nimi, k, aikaOf(data, nimi), QString());
        k.sync();
        data.sync();
        karsi(k, kohde);
        return kansio(bak) + QLatin1Char('/') + kohde;
    } catch (const files::Error& e) {
        toolkit::raiseFileError(e);
    }
}

QString talletaKopio(const QString& mdb, const QString& lisa)
{
    try {
        const auto [data, nimi] = files::Folder::openParentOf(mdb);
        if (!data.holds(nimi))
            toolkit::fail(toolkit::errFileNotFound, QDir::toNativeSeparators(mdb));
        const files::Folder k = data.makeFolder(kansionNimi);
        const QDateTime aika =
            lisa == QLatin1String(ennenPalautusta) ? QDateTime::currentDateTime() : aikaOf(data, nimi);
        // Written and synced once under a temporary name, then given the
        // first free name.
        const QString valiaikainen = files::copyInto(data, nimi, k, nimiNumerolla(aika, 1, lisa));
        QString kohde;
        try {
            kohde = vapaalle(k, valiaikainen, k, aika, lisa);
        } catch (...) {
            ::unlinkat(k.fd(), QFile::encodeName(valiaikainen).constData(), 0);
            throw;
        }
        k.sync();
        karsi(k, kohde);
        return kansio(mdb) + QLatin1Char('/') + kohde;
    } catch (const files::Error& e) {
        toolkit::raiseFileError(e);
    }
}

void karsi(const QString& k, const QString& saasta)
{
    try {
        karsi(files::Folder::open(k), QFileInfo(saasta).fileName());
    } catch (const files::Error&) {
    }
}

namespace
{

void karsi(const files::Folder& k, const QString& saastettava)
{
    const QDate tanaan = QDate::currentDate();
    // The backups of each day that counts, by their names; the earliest of
    // a day first (the time, then the name).
    std::map<QDate, std::vector<std::pair<QDateTime, QString>>> paivittain;
    QStringList nimet;
    try {
        nimet = k.names();
    } catch (const files::Error&) {
        return;
    }
    for (const QString& t : nimet) {
        const std::optional<Nimi> n = tunnista(t);
        // A name of a day still to come (its file was saved while the clock
        // ran ahead) is kept but counts for no day: else a month of such
        // names would have every backup put away from then on removed.
        if (!n || !n->aika.isValid() || n->aika.date() > tanaan)
            continue;
        paivittain[n->aika.date()].emplace_back(n->aika, t);
    }
    for (auto& [paiva, paivan] : paivittain) {
        const qint64 ika = paiva.daysTo(tanaan);
        if (ika < kaikkiPaivilta)
            continue;
        std::sort(paivan.begin(), paivan.end());
        for (std::size_t i = 0; i < paivan.size(); ++i) {
            const QString& t = paivan[i].second;
            if ((i == 0 && ika < paivia) || t == saastettava)
                continue;
            const auto tila = k.status(t);
            if (!tila || !S_ISREG(tila->st_mode))
                continue;
            // With any log, journal or index kept beside it.
            for (const char* loppu : {"", "-wal", "-journal", "-shm"}) {
                try {
                    k.remove(t + QLatin1String(loppu));
                } catch (const files::Error&) {
                }
            }
        }
    }
}

} // namespace

QList<Varmuuskopio> luettelo(const QString& kantaPath)
{
    QList<Varmuuskopio> paivatyt;
    QList<Varmuuskopio> nimettomat;
    const QString k = kansio(kantaPath);
    // A link in the folder's place leads elsewhere: nothing there is listed.
    struct stat st {
    };
    const bool kansioOn = ::lstat(QFile::encodeName(k).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    for (const QString& t : kansioOn ? QDir(k).entryList(QDir::Files | QDir::NoSymLinks) : QStringList()) {
        const std::optional<Nimi> n = tunnista(t);
        const QString polku = k + QLatin1Char('/') + t;
        if (!n || !tavallinen(polku))
            continue;
        Varmuuskopio v{polku, t, *n, false};
        (n->aika.isValid() ? paivatyt : nimettomat).append(v);
    }
    std::sort(paivatyt.begin(), paivatyt.end(), [](const Varmuuskopio& a, const Varmuuskopio& b) {
        return a.nimi.aika != b.nimi.aika ? a.nimi.aika > b.nimi.aika : a.tiedosto > b.tiedosto;
    });
    std::sort(nimettomat.begin(), nimettomat.end(),
              [](const Varmuuskopio& a, const Varmuuskopio& b) { return a.tiedosto < b.tiedosto; });
    QList<Varmuuskopio> out;
    const QString bak = QFileInfo(kantaPath).absolutePath() + QStringLiteral("/vuoro.bak");
    if (tavallinen(bak)) {
        Nimi n;
        n.aika = aikaOf(bak);
        n.kellonaika = true;
        out.append(Varmuuskopio{bak, QStringLiteral("vuoro.bak"), n, true});
    }
    out += paivatyt;
    out += nimettomat;
    return out;
}

Kayttajat kayttajat(const QString& polku, const std::function<bool(const QString&)>& mahtuu)
{
    Kayttajat out;
    try {
        store::refuseSpecialFiles(polku);
        store::Database db = store::defaultWorkspace().openSnapshot(polku);
        {
            // Read one by one, so that a backup of thousands of users costs
            // only the names that are shown.
            store::Recordset rs = db.openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
            while (!rs.eof()) {
                const QVariant n = rs.field(QStringLiteral("nimi"));
                const QString nimi = n.isNull() ? QString() : n.toString();
                if (mahtuu && !mahtuu(nimi))
                    break;
                out.nimet << nimi;
                rs.moveNext();
            }
            rs.close();
        }
        store::Recordset lkm =
            db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM käyttäjä"), store::Recordset::Dynaset);
        out.maara = lkm.eof() ? 0 : lkm.field(QStringLiteral("n")).toInt();
        lkm.close();
        db.close();
        out.luettava = true;
    } catch (const std::exception&) {
        out.luettava = false;
    }
    return out;
}

std::vector<std::pair<std::int32_t, QString>> kayttajaLista(const QString& polku)
{
    store::refuseSpecialFiles(polku);
    store::Database db = store::defaultWorkspace().openSnapshot(polku);
    std::vector<std::pair<std::int32_t, QString>> out;
    store::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT kid, nimi FROM käyttäjä ORDER BY kid"), store::Recordset::Dynaset);
    while (!rs.eof()) {
        const QVariant n = rs.field(QStringLiteral("nimi"));
        out.emplace_back(rs.field(QStringLiteral("kid")).toInt(), n.isNull() ? QString() : n.toString());
        rs.moveNext();
    }
    rs.close();
    db.close();
    return out;
}

} // namespace varmuuskopiot
