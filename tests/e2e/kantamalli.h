// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the program keeps, as the test expects it to be, and the same
// read back from a file. Cells are typed text: "#12" an integer, "'abc" a
// text, "∅" Null, so that 12 and '12' never compare equal.
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace e2e
{

inline const QString nullCell = QStringLiteral("∅");
inline QString intCell(qint64 n)
{
    return QLatin1Char('#') + QString::number(n);
}
inline QString textCell(const QString& t)
{
    return QLatin1Char('\'') + t;
}
inline QString optCell(const std::optional<QString>& t)
{
    return t ? textCell(*t) : nullCell;
}

inline const std::array<QString, 5> paivat{QStringLiteral("Maanantai"), QStringLiteral("Tiistai"),
                                           QStringLiteral("Keskiviikko"), QStringLiteral("Torstai"),
                                           QStringLiteral("Perjantai")};

// The rows of the three tables in a fixed order, and the counter of käyttäjä.
struct Sisalto {
    std::vector<QStringList> kayttajat; // kid, nimi, taustaid by kid
    std::vector<QStringList> tunnit;    // every field, by kid, viikko, tunti
    std::vector<QStringList> asetus;    // by rowid
    QString laskuri;                    // sqlite_sequence of käyttäjä

    bool operator==(const Sisalto&) const = default;

    QString tiiviste() const
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const auto* t : {&kayttajat, &tunnit, &asetus}) {
            for (const QStringList& r : *t)
                h.addData(r.join(QChar(0x1f)).toUtf8() + '\n');
            h.addData("\x1e");
        }
        h.addData(laskuri.toUtf8());
        return QString::fromLatin1(h.result().toHex().left(12));
    }

    QString yhteenveto() const
    {
        return QStringLiteral("%1 users, %2 lessons, %3 settings rows, counter %4, digest %5")
            .arg(kayttajat.size())
            .arg(tunnit.size())
            .arg(asetus.size())
            .arg(laskuri, tiiviste());
    }
};

// Where two contents first differ, table by table.
inline QString ero(const Sisalto& odotettu, const Sisalto& loytyi)
{
    QStringList out;
    auto vertaa = [&](const char* nimi, const std::vector<QStringList>& a, const std::vector<QStringList>& b) {
        if (a.size() != b.size())
            out << QStringLiteral("%1: %2 rows expected, %3 found")
                       .arg(QLatin1String(nimi))
                       .arg(a.size())
                       .arg(b.size());
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            if (a[i] != b[i]) {
                out << QStringLiteral("%1 row %2: expected [%3], found [%4]")
                           .arg(QLatin1String(nimi))
                           .arg(i)
                           .arg(a[i].join(QLatin1String(", ")), b[i].join(QLatin1String(", ")));
                break;
            }
        }
    };
    vertaa("käyttäjä", odotettu.kayttajat, loytyi.kayttajat);
    vertaa("tunnit", odotettu.tunnit, loytyi.tunnit);
    vertaa("Asetus", odotettu.asetus, loytyi.asetus);
    if (odotettu.laskuri != loytyi.laskuri)
        out << QStringLiteral("counter: expected %1, found %2").arg(odotettu.laskuri, loytyi.laskuri);
    return out.join(QLatin1String("; "));
}

// What the program should hold: kept by the test as it makes its changes.
class Malli
{
public:
    struct Kayttaja {
        QString nimi;
        int taustaid;
    };
    struct Tunti {
        QString klo;
        std::array<std::optional<QString>, 5> paiva;
    };
    using Avain = std::tuple<int, int, int>; // kid, viikko, tunti

    std::map<int, Kayttaja> kayttajat;
    std::map<Avain, Tunti> tunnit;
    std::vector<int> asetus;
    qint64 laskuri = 0;

    // A new user with both weeks as the week template makes them.
    void lisaaKayttaja(int kid, const QString& nimi, int taustaid)
    {
        kayttajat[kid] = {nimi, taustaid};
        for (int vko = 1; vko <= 2; ++vko)
            for (int tunti = 1; tunti <= 14; ++tunti)
                tunnit[{kid, vko, tunti}] = {QStringLiteral("%1:00:00").arg(6 + tunti, 2, 10, QLatin1Char('0')), {}};
        laskuri = std::max<qint64>(laskuri, kid);
    }

    Sisalto sisalto() const
    {
        Sisalto s;
        for (const auto& [kid, k] : kayttajat)
            s.kayttajat.push_back({intCell(kid), textCell(k.nimi), intCell(k.taustaid)});
        for (const auto& [avain, t] : tunnit) {
            QStringList r{intCell(std::get<0>(avain)), intCell(std::get<1>(avain)), intCell(std::get<2>(avain)),
                          textCell(t.klo)};
            for (const auto& p : t.paiva)
                r << optCell(p);
            s.tunnit.push_back(r);
        }
        for (int a : asetus)
            s.asetus.push_back({intCell(a)});
        s.laskuri = laskuri ? intCell(laskuri) : nullCell;
        return s;
    }

    // Writes the whole content into a database made from the schema, in one
    // transaction of bound inserts.
    void kirjoita(const QString& path) const
    {
        sqlite3* db = nullptr;
        auto check = [&](int rc) {
            if (rc != SQLITE_OK && rc != SQLITE_DONE)
                throw std::runtime_error(std::string("writing the database failed: ") + sqlite3_errmsg(db));
        };
        check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        sqlite3_stmt* u = nullptr;
        sqlite3_stmt* t = nullptr;
        sqlite3_stmt* a = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO käyttäjä(kid, nimi, taustaid) VALUES (?, ?, ?)", -1, &u, nullptr));
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO tunnit(kid, viikko, tunti, klo, Maanantai, Tiistai, Keskiviikko, "
                                 "Torstai, Perjantai) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 -1, &t, nullptr));
        check(sqlite3_prepare_v2(db, "INSERT INTO Asetus VALUES (?)", -1, &a, nullptr));
        auto text = [](sqlite3_stmt* s, int pos, const QString& v) {
            const QByteArray b = v.toUtf8();
            sqlite3_bind_text(s, pos, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        };
        for (const auto& [kid, k] : kayttajat) {
            sqlite3_bind_int(u, 1, kid);
            text(u, 2, k.nimi);
            sqlite3_bind_int(u, 3, k.taustaid);
            check(sqlite3_step(u));
            sqlite3_reset(u);
        }
        for (const auto& [avain, tunti] : tunnit) {
            sqlite3_bind_int(t, 1, std::get<0>(avain));
            sqlite3_bind_int(t, 2, std::get<1>(avain));
            sqlite3_bind_int(t, 3, std::get<2>(avain));
            text(t, 4, tunti.klo);
            for (int p = 0; p < 5; ++p) {
                if (tunti.paiva[p])
                    text(t, 5 + p, *tunti.paiva[p]);
                else
                    sqlite3_bind_null(t, 5 + p);
            }
            check(sqlite3_step(t));
            sqlite3_reset(t);
        }
        for (int v : asetus) {
            sqlite3_bind_int(a, 1, v);
            check(sqlite3_step(a));
            sqlite3_reset(a);
        }
        sqlite3_finalize(u);
        sqlite3_finalize(t);
        sqlite3_finalize(a);
        // An explicit kid moves the counter on by itself; it must end where the model says.
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        sqlite3_close(db);
    }
};

// The content of a database file, through a connection of its own. Opening
// read-write lets SQLite recover a journal as the next start would, so call
// it on a copy when the file must stay as it is. Throws with SQLite's message
// when the file is no intact database of the schema.
inline Sisalto lueKanta(const QString& path, bool readOnly = false)
{
    sqlite3* db = nullptr;
    struct Closer {
        sqlite3*& db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    auto fail = [&](const QString& what) {
        throw std::runtime_error((what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
    };
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        fail(QStringLiteral("open"));
    sqlite3_busy_timeout(db, 3000);
    auto query = [&](const char* sql, int columns) {
        std::vector<QStringList> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sql));
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            QStringList r;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_NULL: r << nullCell; break;
                case SQLITE_INTEGER: r << intCell(sqlite3_column_int64(s, c)); break;
                case SQLITE_TEXT:
                    r << textCell(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))));
                    break;
                default: r << QStringLiteral("?") + QString::number(sqlite3_column_type(s, c)); break;
                }
            }
            out.push_back(r);
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            fail(QString::fromUtf8(sql));
        return out;
    };
    const auto check = query("PRAGMA integrity_check", 1);
    if (check.size() != 1 || check[0][0] != textCell(QStringLiteral("ok")))
        throw std::runtime_error("integrity check: " + (check.empty() ? QString() : check[0][0]).toStdString());
    Sisalto s;
    s.kayttajat = query("SELECT kid, nimi, taustaid FROM käyttäjä ORDER BY kid", 3);
    s.tunnit = query("SELECT kid, viikko, tunti, klo, Maanantai, Tiistai, Keskiviikko, Torstai, Perjantai "
                     "FROM tunnit ORDER BY kid, viikko, tunti, rowid",
                     9);
    s.asetus = query("SELECT viimkäyttäjä FROM Asetus ORDER BY rowid", 1);
    const auto seq = query("SELECT seq FROM sqlite_sequence WHERE name = 'käyttäjä'", 1);
    s.laskuri = seq.empty() ? nullCell : seq[0][0];
    return s;
}

} // namespace e2e
