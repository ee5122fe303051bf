// SPDX-License-Identifier: GPL-3.0-or-later
// The files of dist/ in every language of the program: each translatable key
// of the desktop entry, each translated element of the metainfo and the MIME
// types, and each man page have a Finnish, a Swedish and an English form, so
// that a text added in one language alone is found here.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace
{

const QStringList kielet{QStringLiteral("fi"), QStringLiteral("sv"), QStringLiteral("en")};

QString lue(const QString& nimi)
{
    QFile f(QStringLiteral(VIIKKARI_SOURCE_DIR "/dist/") + nimi);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TestDist : public QObject
{
    Q_OBJECT
private slots:
    void desktopEntryInEachLanguage()
    {
        const QString teksti = lue(QStringLiteral("fi.viikkari.Viikkari.desktop"));
        QVERIFY(!teksti.isEmpty());
        QMap<QString, QString> arvot;
        for (const QString& rivi : teksti.split(QLatin1Char('\n'))) {
            const qsizetype yhtakuin = rivi.indexOf(QLatin1Char('='));
            if (yhtakuin > 0)
                arvot.insert(rivi.left(yhtakuin), rivi.mid(yhtakuin + 1));
        }
        for (const char* avain : {"Name", "GenericName", "Comment", "Keywords"}) {
            const QString a = QLatin1String(avain);
            QVERIFY2(!arvot.value(a).isEmpty(), avain);
            for (const QString& kieli : kielet) {
                const QString k = a + QLatin1Char('[') + kieli + QLatin1Char(']');
                QVERIFY2(!arvot.value(k).trimmed().isEmpty(), qPrintable(k));
                if (a == QLatin1String("Keywords"))
                    QVERIFY2(arvot.value(k).endsWith(QLatin1Char(';')), qPrintable(k));
            }
        }
    }

    // Under each element, the translated children of a name: as many in
    // Finnish, Swedish and English as there are without a language.
    void xmlInEachLanguage_data()
    {
        QTest::addColumn<QString>("tiedosto");
        QTest::newRow("metainfo") << "fi.viikkari.Viikkari.metainfo.xml.in";
        QTest::newRow("MIME types") << "fi.viikkari.Viikkari.mime.xml";
    }
    void xmlInEachLanguage()
    {
        QFETCH(QString, tiedosto);
        const QString teksti = lue(tiedosto);
        QVERIFY(!teksti.isEmpty());
        QXmlStreamReader xml(teksti);
        // The path of the parent and the child's name, then the language.
        QMap<QString, QMap<QString, int>> maarat;
        QStringList polku;
        int sija = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const QString kieli = xml.attributes().value(QStringLiteral("xml:lang")).toString();
                const QString paikka = polku.join(QLatin1Char('/')) + QLatin1Char(' ') + xml.name().toString();
                ++maarat[paikka][kieli];
                polku << xml.name().toString() + QLatin1Char('#') + QString::number(++sija);
            } else if (xml.isEndElement()) {
                polku.removeLast();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        int kaannettyja = 0;
        for (auto it = maarat.cbegin(); it != maarat.cend(); ++it) {
            const QMap<QString, int>& m = it.value();
            if (m.size() == 1 && m.contains(QString()))
                continue; // not translated at all: an id, a category
            ++kaannettyja;
            // A translated list's items are inside it, without a language.
            const int alkuperaisia = m.value(QString());
            for (const QString& kieli : kielet) {
                QVERIFY2(m.value(kieli) == alkuperaisia, qPrintable(QStringLiteral("%1: %2 in %3, %4 untranslated")
                                                                        .arg(it.key(), QString::number(m.value(kieli)),
                                                                             kieli, QString::number(alkuperaisia))));
            }
            QCOMPARE(m.size(), kielet.size() + 1);
        }
        QVERIFY(kaannettyja >= 2);
    }

    // The Finnish and the Swedish man page have the English one's sections,
    // entries and options.
    void manPagesAlike_data()
    {
        QTest::addColumn<QString>("sivu");
        QTest::newRow("fi") << "viikkari.fi.1.in";
        QTest::newRow("sv") << "viikkari.sv.1.in";
    }
    void manPagesAlike()
    {
        QFETCH(QString, sivu);
        const QString englanti = lue(QStringLiteral("viikkari.1.in"));
        const QString kaannos = lue(sivu);
        QVERIFY(!kaannos.isEmpty());
        const auto laske = [](const QString& t, const char* makro) {
            return int(t.count(QRegularExpression(QStringLiteral("^\\.%1\\b").arg(QLatin1String(makro)),
                                                  QRegularExpression::MultilineOption)));
        };
        for (const char* makro : {"TH", "SH", "TP", "PP"})
            QVERIFY2(laske(kaannos, makro) == laske(englanti, makro), makro);
        // The options, the variables and the file names stay as they are;
        // the title and the section names (and a word of them in the text)
        // are translated.
        const QRegularExpression otsikot(QStringLiteral("^\\.(SH|TH) (.*)$"), QRegularExpression::MultilineOption);
        QStringList kaannettavat;
        for (auto it = otsikot.globalMatch(englanti); it.hasNext();)
            kaannettavat << it.next().captured(2).split(QLatin1Char(' '));
        const QRegularExpression pysyvat(
            QStringLiteral("\\\\-\\\\-[a-z]+|(?<![-\\w])[A-Z][A-Z_]{3,}\\b|\\b[a-z]+\\.(mdb|bak|hlp)\\b"));
        for (auto it = pysyvat.globalMatch(englanti); it.hasNext();) {
            const QString v = it.next().captured();
            if (!kaannettavat.contains(v))
                QVERIFY2(kaannos.contains(v), qPrintable(sivu + QStringLiteral(" lacks ") + v));
        }
    }
};

QTEST_APPLESS_MAIN(TestDist)

#include "test_dist.moc"
