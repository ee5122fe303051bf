// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that the program reads by hand (a field's type, a query's table,
// a database's locale, the names of temporary files and of backups, the
// words of a lesson) read as the patterns that say what they are: each
// reader against its pattern, matched by QRegularExpression, on a table of
// the cases that tell readers apart and on many texts made of the pieces
// that matter to it.
#include "files/ascii.h"
#include "files/names.h"
#include "store/connection.h"
#include "timetable/features/varit.h"
#include "users/varmuuskopiot.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace
{

// The table's cases, then texts of one to `longest` pieces drawn at random
// (a fixed seed: a failure shows again), each given to `same`, which
// returns an empty string when the reader and the pattern agree and else
// what each said.
void compareOn(const QStringList& cases, const QStringList& pieces, int longest,
               const std::function<QString(const QString&)>& same)
{
    // The hand-picked cases stand first in the list, so a difference in one of them is reported
    // before any found by chance.
    QStringList texts = cases;
    // Each call starts the generator afresh, so the texts of one test do not depend on which other
    // tests ran before it. Changing the pieces or their order changes the texts drawn.
    QRandomGenerator random(2026);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // The upper bound of `bounded` is exclusive, hence the + 1: with `longest` 8 a text has 1
        // to 8 pieces. The empty text is never drawn, so a test that wants it must list it among
        // its cases.
        for (int n = random.bounded(1, longest + 1); n > 0; --n)
            text += pieces[random.bounded(static_cast<int>(pieces.size()))];
        texts << text;
    }
    for (const QString& text : texts) {
        // The first difference ends the run, because QFAIL returns from this function. It returns
        // only from here and not from the calling slot, so the slots keep this call as their last
        // statement. The percent encoding makes blanks and line ends visible in the message. The
        // three values go into a single `arg` call, since with chained calls a "%20" of the
        // encoded text would be taken for a place marker.
        const QString difference = same(text);
        if (!difference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("\"%1\" (%2): %3")
                                 .arg(text, QString::fromLatin1(text.toUtf8().toPercentEncoding()), difference)));
    }
}

// The quotes keep an empty text, shown as "", apart from no text at all, shown as none.
QString shown(const std::optional<QString>& s)
{
    return s ? QLatin1Char('"') + *s + QLatin1Char('"') : QStringLiteral("none");
}

// Two missing values agree, but a missing value and an empty string differ: a reader that returns
// an empty text where the pattern does not match is caught.
QString differs(const std::optional<QString>& reader, const std::optional<QString>& pattern)
{
    return reader == pattern ? QString() : QStringLiteral("read %1, pattern %2").arg(shown(reader), shown(pattern));
}

const QRegularExpression::PatternOptions anyCase = QRegularExpression::CaseInsensitiveOption;

// The words of a lesson as the patterns split and trimmed them.
namespace pattern
{

// Cuts the text at the first mark that opens a remark: a line break, comma, semicolon, opening
// bracket or long dash, or hyphens with a blank before them and a blank or the end after. "Matikka
// -" gives "Matikka", while "B1-ruotsi" and "ympäristö- ja luonnontieto" stay whole, having no
// blank before the hyphen.
QString ennenHuomautusta(const QString& teksti)
{
    static const QRegularExpression huomautus(
        QStringLiteral("[\\n\\r\\x{2028}\\x{2029},;(\\[{\\x{2013}\\x{2014}]|\\s-+(\\s|$)"));
    const QRegularExpressionMatch m = huomautus.match(teksti);
    if (!m.hasMatch())
        return teksti;
    // A text that starts with its mark would leave nothing, so it is kept whole: " - Matikka"
    // comes back unchanged.
    const QString alku = teksti.left(m.capturedStart());
    return alku.trimmed().isEmpty() ? teksti : alku;
}

// Expects a word already in lower case, as the list is compared exactly. The word is taken by
// value because its punctuation is removed first: "lk." and "luokka." both count as place words.
bool paikanSana(QString sana)
{
    static const QStringList sanat = {QStringLiteral("lk"),   QStringLiteral("luokka"), QStringLiteral("huone"),
                                      QStringLiteral("h"),    QStringLiteral("tila"),   QStringLiteral("sali"),
                                      QStringLiteral("room"), QStringLiteral("rak")};
    sana.remove(QRegularExpression(QStringLiteral("[.:()\\[\\],;/-]")));
    return sanat.contains(sana);
}

// The order of the steps matters: the remark goes first, so that a room number before it becomes
// the last word and can be dropped. "Äidinkieli 203 – kirjasto" is cut to "Äidinkieli 203 ",
// becomes two lower-case words, loses "203" and ends as "äidinkieli".
QString aineenTunniste(const QString& teksti)
{
    QStringList sanat =
        ennenHuomautusta(teksti).toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // One digit anywhere in the word is enough, and `isDigit` takes the decimal digits of other
    // scripts too, such as U+0663, unlike \d in the patterns here.
    auto numero = [](const QString& s) { return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }); };
    // Works from the end, so "Kemia lk. 12" loses "12" and then "lk.". The first word is never
    // dropped, which keeps "B1-ruotsi" in spite of its digit and makes `last()` valid on each
    // round.
    while (sanat.size() > 1 && (numero(sanat.last()) || paikanSana(sanat.last())))
        sanat.removeLast();
    QString tunniste = sanat.join(QLatin1Char(' '));
    // Stops at one character, so a text that is only "-" keeps it.
    while (tunniste.size() > 1 && QStringLiteral(",;:/-(").contains(tunniste.back()))
        tunniste.chop(1);
    return tunniste.trimmed();
}

} // namespace pattern

} // namespace

// The slots share no state. Each hands `compareOn` a function that asks the reader and the pattern
// about the same text and puts both answers into one comparable form; the patterns captured by
// reference need to live only as long as that call.
class TestReaders : public QObject
{
    Q_OBJECT

private slots:
    void wordsAreSplitAtBlanks()
    {
        const QRegularExpression blanks(QStringLiteral("\\s+"));
        compareOn({QString(), QStringLiteral(" \t\n\v\f\r"), QStringLiteral("a\u00a0b c"), QStringLiteral(" a  b ")},
                  {QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\v"), QStringLiteral("\u00a0"),
                   QStringLiteral("\u2028"), QStringLiteral("\u3000"), QStringLiteral("x"), QStringLiteral("ä")},
                  8, [&](const QString& text) {
                      const QStringList read = files::splitAtBlanks(text),
                                        split = text.split(blanks, Qt::SkipEmptyParts);
                      return read == split ? QString()
                                           : QStringLiteral("read %1, pattern %2")
                                                 .arg(read.join(QLatin1Char('|')), split.join(QLatin1Char('|')));
                  });
    }

    void aFieldsTextTypeAndLength()
    {
        const QRegularExpression text(QStringLiteral("^(VARCHAR|TEXT|CHAR)\\s*(\\(\\s*(\\d+)\\s*\\))?$"));
        compareOn({QStringLiteral("TEXT"), QStringLiteral("VARCHAR(20)"), QStringLiteral("CHAR ( 8 )"),
                   QStringLiteral("TEXT(5)\n"), QStringLiteral("TEXT(5)\n\n"), QStringLiteral("TEXT()"),
                   QStringLiteral("TEXT(\u0663)"), QStringLiteral("TEXT\u00a0(5)"), QStringLiteral("TEXTS"),
                   QStringLiteral("VARCHAR(99999999999)"), QStringLiteral("VAR"), QStringLiteral("INTEGER")},
                  {QStringLiteral("VARCHAR"), QStringLiteral("TEXT"), QStringLiteral("CHAR"), QStringLiteral("("),
                   QStringLiteral(")"), QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("\t"),
                   QStringLiteral("7"), QStringLiteral("255"), QStringLiteral("99999999999"), QStringLiteral("X")},
                  6, [&](const QString& d) {
                      const std::optional<int> read = store::textLength(d);
                      const QRegularExpressionMatch m = text.match(d);
                      // A type without a length counts as 255. A number too large for an int gives
                      // 0, as `toInt` does on overflow, so the reader must return 0 for
                      // "VARCHAR(99999999999)" rather than none.
                      const std::optional<int> matched =
                          m.hasMatch() ? std::optional<int>(m.captured(3).isEmpty() ? 255 : m.captured(3).toInt())
                                       : std::nullopt;
                      auto s = [](std::optional<int> v) { return v ? QString::number(*v) : QStringLiteral("none"); };
                      return read == matched ? QString()
                                             : QStringLiteral("read %1, pattern %2").arg(s(read), s(matched));
                  });
    }

    void aQueryAndItsTable()
    {
        const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), anyCase);
        // The columns are matched lazily, up to the first FROM that a table can follow. "SELECT x
        // FROM (y) FROM z" gives table z, as a bare name cannot begin with a bracket. "SELECT
        // FROM t" has empty columns at 7. An unclosed quote backs up: "a"" b yields the table "a".
        const QRegularExpression parts(
            QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+FROM\\s+(\"(?:[^\"]|\"\")+\"|[^\\s;,()]+)"),
            anyCase | QRegularExpression::DotMatchesEverythingOption);
        compareOn({QStringLiteral("SELECT * FROM Tunnit ORDER BY kId"), QStringLiteral("  select a, b from \"x\"\"y\""),
                   QStringLiteral("SELECT  FROM t"), QStringLiteral("SELECT FROM FROM t"),
                   QStringLiteral("\u017fELECT x FROM t"), QStringLiteral("SELECT x FROM \"a\"\" b"),
                   QStringLiteral("SELECT x FROM \"\"x"), QStringLiteral("SELECT x FROM (y) FROM z"),
                   QStringLiteral("SELECTx FROM t"), QStringLiteral("SELECT_ FROM t"), QStringLiteral("SELECT")},
                  {QStringLiteral("SELECT"), QStringLiteral("select"), QStringLiteral("\u017fElect"),
                   QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\n"), QStringLiteral("FROM"),
                   QStringLiteral("fRoM"), QStringLiteral("x"), QStringLiteral("*"), QStringLiteral("\""),
                   QStringLiteral("\"\""), QStringLiteral(";"), QStringLiteral(","), QStringLiteral("("),
                   QStringLiteral(")"), QStringLiteral("_"), QStringLiteral("\u00e4")},
                  9, [&](const QString& sql) {
                      if (store::isSelect(sql) != select.match(sql).hasMatch())
                          return QStringLiteral("a query: read %1").arg(store::isSelect(sql));
                      // The start of the columns is compared as well as the table, so a reader
                      // that finds the right table but skips a blank too many still fails.
                      const std::optional<store::SelectParts> read = store::selectParts(sql);
                      const QRegularExpressionMatch m = parts.match(sql);
                      auto s = [](qsizetype at, const QString& table) {
                          return QStringLiteral("columns at %1, table %2").arg(at).arg(table);
                      };
                      const QString r = read ? s(read->columns, read->table.toString()) : QStringLiteral("none");
                      const QString p = m.hasMatch() ? s(m.capturedStart(1), m.captured(2)) : QStringLiteral("none");
                      return r == p ? QString() : QStringLiteral("read %1, pattern %2").arg(r, p);
                  });
    }

    void aDatabasesLocale()
    {
        // Case counts outside the hex digits, so "0X040B" is refused, and so is a code page of six
        // digits. One line end after the country is let through, two are not.
        const QRegularExpression locale(
            QStringLiteral("^;LANGID=(0x[0-9A-Fa-f]{4});CP=(\\d{1,5});COUNTRY=(\\d{1,5})$"));
        compareOn({QStringLiteral(";LANGID=0x040b;CP=1252;COUNTRY=358"),
                   QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=358\n"),
                   QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=358\n\n"),
                   QStringLiteral(";LANGID=0X040B;CP=1252;COUNTRY=358"),
                   QStringLiteral(";LANGID=0x040B;CP=123456;COUNTRY=358"), QStringLiteral(";LANGID=0x040B")},
                  {QStringLiteral(";LANGID="), QStringLiteral("0x"), QStringLiteral("0X"), QStringLiteral("040B"),
                   QStringLiteral("0a0f"), QStringLiteral("4"), QStringLiteral("g"), QStringLiteral(";CP="),
                   QStringLiteral("1252"), QStringLiteral("123456"), QStringLiteral(";COUNTRY="), QStringLiteral("358"),
                   QStringLiteral("\n"), QStringLiteral(";")},
                  7, [&](const QString& text) {
                      const std::optional<store::Locale> read = store::readLocale(text);
                      const QRegularExpressionMatch m = locale.match(text);
                      auto s = [](const QString& a, const QString& b, const QString& c) {
                          return QStringList{a, b, c}.join(QLatin1Char('|'));
                      };
                      // The three fields are compared as text, joined by a character that none of
                      // them can contain, so digits cannot slip from one field into the next
                      // unnoticed.
                      const std::optional<QString> r =
                          read ? std::optional<QString>(s(read->langId, read->codePage, read->country)) : std::nullopt;
                      // The language id is expected with capital hex digits and a small x:
                      // "0x040b" is raised to "0X040B" and then mended to "0x040B".
                      const std::optional<QString> p =
                          m.hasMatch() ? std::optional<QString>(s(
                                             m.captured(1).toUpper().replace(QLatin1String("0X"), QLatin1String("0x")),
                                             m.captured(2), m.captured(3)))
                                       : std::nullopt;
                      return differs(r, p);
                  });
    }

    void theOwnerOfATemporaryFile()
    {
        // The first .+ is greedy, so the last fitting number is the owner: ".a.1.kopio.5.kopio"
        // belongs to 5. In ".x.123.0123456789012345.kopio" the sixteen digits are too long for an
        // owner, which leaves 123. The dot does not match a line end, and \z, unlike $, refuses
        // one after the name.
        const QRegularExpression temporary(QStringLiteral("^\\..+\\.([0-9]{1,10})(?:\\.[0-9a-f]{16})?\\.(?:kopio|"
                                                          "tiivistys|palautus|lahde)(?:-journal|-wal|-shm)?\\z"));
        compareOn(
            {QStringLiteral(".vuoro.mdb.4242.0123456789abcdef.kopio"), QStringLiteral(".vuoro.mdb.4242.kopio-wal"),
             QStringLiteral(".x.123.0123456789012345.kopio"), QStringLiteral("..4242.kopio"),
             QStringLiteral(".\n.4242.kopio"), QStringLiteral(".a\nb.1.0123456789abcdef.lahde-shm"),
             QStringLiteral(".a.12345678901.kopio"), QStringLiteral(".a.1.0123456789ABCDEF.kopio"),
             QStringLiteral(".a.1.kopio.5.kopio"), QStringLiteral(".a.1.kopio-journal-wal")},
            {QStringLiteral("."), QStringLiteral("vuoro.mdb"), QStringLiteral("x"), QStringLiteral("\n"),
             QStringLiteral("42"), QStringLiteral("1234567890"), QStringLiteral("0123456789abcdef"),
             QStringLiteral("0123456789abcdeF"), QStringLiteral("kopio"), QStringLiteral("tiivistys"),
             QStringLiteral("palautus"), QStringLiteral("lahde"), QStringLiteral("-journal"), QStringLiteral("-wal"),
             QStringLiteral("-shm"), QStringLiteral(".kopio"), QStringLiteral(".42.")},
            9, [&](const QString& name) {
                const std::optional<qint64> read = files::temporaryOwner(name);
                const QRegularExpressionMatch m = temporary.match(name);
                auto s = [](std::optional<qint64> v) {
                    return v ? std::optional<QString>(QString::number(*v)) : std::nullopt;
                };
                // Ten digits can exceed 32 bits, hence the 64-bit number on both sides.
                return differs(s(read),
                               s(m.hasMatch() ? std::optional<qint64>(m.captured(1).toLongLong()) : std::nullopt));
            });
    }

    void theNameOfABackup()
    {
        // The optional parts are tried in order: "-171500" is a time of day, while "-12" is too
        // short for one and becomes the running number. Seven digits fit neither, so
        // "vuoro-2026-12-25-1234567.bak" is no backup name.
        const QRegularExpression backup(
            QStringLiteral("^vuoro-(\\d{4}-\\d{2}-\\d{2})(?:-(\\d{6}))?(?:-(\\d{1,6}))?(?:-(loki|palautus))?\\.bak$"));
        compareOn(
            {QStringLiteral("vuoro-2026-12-25.bak"),          QStringLiteral("vuoro-2026-12-25-171500-2-loki.bak"),
             QStringLiteral("vuoro-2026-12-25-171500.bak\n"), QStringLiteral("vuoro-2026-12-25-12.bak"),
             QStringLiteral("vuoro-2026-12-25-1234567.bak"),  QStringLiteral("vuoro-2026-12-25-171500-palautus.bak"),
             QStringLiteral("vuoro-2026-13-45-256060.bak"),   QStringLiteral("vuoro-2026-12-25-.bak"),
             QStringLiteral("vuoro-2026-12-25.bak.bak"),      QStringLiteral("vuoro-.bak"),
             QStringLiteral("vuoro-2024-02-29.bak"),          QStringLiteral("vuoro-2100-02-29.bak"),
             QStringLiteral("vuoro-2000-02-29-000000.bak"),   QStringLiteral("vuoro-0000-01-01.bak"),
             QStringLiteral("vuoro-2026-00-10.bak"),          QStringLiteral("vuoro-2026-04-31.bak"),
             QStringLiteral("vuoro-2026-12-00-120000.bak"),   QStringLiteral("vuoro-9999-12-31-235959.bak"),
             QStringLiteral("vuoro-2026-01-01-240000.bak"),   QStringLiteral("vuoro-2026-01-01-236000.bak"),
             QStringLiteral("vuoro-2026-01-01-235960-3.bak")},
            {QStringLiteral("vuoro-"), QStringLiteral("2026-12-25"), QStringLiteral("2026-02-30"), QStringLiteral("-"),
             QStringLiteral("171500"), QStringLiteral("1234567"), QStringLiteral("12"), QStringLiteral("loki"),
             QStringLiteral("palautus"), QStringLiteral(".bak"), QStringLiteral("\n"), QStringLiteral("x"),
             QStringLiteral("1900-02-29"), QStringLiteral("2026-11-31"), QStringLiteral("239999"),
             QStringLiteral("000000")},
            7, [&](const QString& name) {
                const std::optional<varmuuskopiot::Nimi> read = varmuuskopiot::tunnista(name);
                const QRegularExpressionMatch m = backup.match(name);
                std::optional<varmuuskopiot::Nimi> matched;
                // The shape alone decides whether the name is recognised. One with an impossible
                // date, such as "vuoro-2026-13-45-256060.bak", still gives a value, with its time
                // left unset.
                if (m.hasMatch()) {
                    varmuuskopiot::Nimi n;
                    n.lisa = m.captured(4);
                    const QDate paiva = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
                    const QTime kello = QTime::fromString(m.captured(2), QStringLiteral("HHmmss"));
                    // A name without a time of day counts from midnight and leaves `kellonaika` as
                    // it was. A time that is written but impossible, such as 240000, does not fall
                    // back to midnight: `aika` stays unset although the date is valid.
                    if (m.captured(2).isEmpty() && paiva.isValid())
                        n.aika = QDateTime(paiva, QTime(0, 0));
                    else if (paiva.isValid() && kello.isValid()) {
                        n.aika = QDateTime(paiva, kello);
                        n.kellonaika = true;
                    }
                    matched = n;
                }
                // An unset time prints as an empty text, so two such values agree only if their
                // other fields do. The running number is not compared.
                auto s = [](const std::optional<varmuuskopiot::Nimi>& n) {
                    return n ? std::optional<QString>(
                                   QStringLiteral("%1 %2 %3")
                                       .arg(n->aika.toString(Qt::ISODate), QString::number(n->kellonaika), n->lisa))
                             : std::nullopt;
                };
                return differs(s(read), s(matched));
            });
    }

    void theSubjectOfALesson()
    {
        // The unqualified `aineenTunniste` is the program's reader, and the one in `pattern` is
        // its measure. Both always give a text, so "none" cannot appear in a message here.
        compareOn(
            {QStringLiteral("Liikunta, ota sisäkengät"), QStringLiteral("Kotitalous (tuo esiliina)"),
             QStringLiteral("Äidinkieli 203 – kirjasto"), QStringLiteral("B1-ruotsi"),
             QStringLiteral("ympäristö- ja luonnontieto"), QStringLiteral("Matikka -"), QStringLiteral("Matikka --\n"),
             QStringLiteral("- Matikka"), QStringLiteral("Matikka\u00a0-- 204"), QStringLiteral("Kemia lk. 12"),
             QStringLiteral("Fysiikka [h:204]")},
            {QStringLiteral("Matikka"), QStringLiteral("Ä"),      QStringLiteral(" "),      QStringLiteral("  "),
             QStringLiteral("\t"),      QStringLiteral("\n"),     QStringLiteral("\u00a0"), QStringLiteral("\u2028"),
             QStringLiteral(","),       QStringLiteral(";"),      QStringLiteral("("),      QStringLiteral("["),
             QStringLiteral("{"),       QStringLiteral("\u2013"), QStringLiteral("\u2014"), QStringLiteral("-"),
             QStringLiteral("--"),      QStringLiteral("204"),    QStringLiteral("lk"),     QStringLiteral("luokka."),
             QStringLiteral("h"),       QStringLiteral(":"),      QStringLiteral("/"),      QStringLiteral(")"),
             QStringLiteral("\u0663")},
            8, [&](const QString& text) { return differs(aineenTunniste(text), pattern::aineenTunniste(text)); });
    }
};

// The readers work on plain text, so an application without a GUI is enough. The moc file has to
// be included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestReaders)
#include "test_readers.moc"
