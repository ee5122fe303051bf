// SPDX-License-Identifier: GPL-3.0-or-later
// The translations as a translator leaves them and as the program loads
// them: every entry of each .ts finished and keeping its %1 … %9, every text
// of the code in the .ts files, the language chosen from the desktop, and
// the compiled files making the program and Qt's own texts speak it.
#include "toolkit/kieli.h"
#include "toolkit/qttekstit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace
{

// One message of a .ts file. An empty type means a finished entry that is in use; faults() checks
// the contents of no other kind.
struct Entry {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// An element's text as Qt reads it: lupdate writes a carriage return and
// other control characters as <byte value="xd"/>.
QString readText(QXmlStreamReader& xml)
{
    // The reader stands on the start tag of the element. depth counts the open elements, so the
    // loop ends at the matching end tag and text from nested elements is joined in. Broken XML
    // ends it through atEnd(), and readTs() then reports the error.
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("byte")) {
                const QString v = xml.attributes().value(QLatin1String("value")).toString();
                bool ok = false;
                // A leading x marks a hexadecimal value: "xd" gives d, that is 13, a carriage
                // return. Without it the value is decimal. A value that is no number adds nothing
                // to the text.
                const uint code = v.startsWith(QLatin1Char('x')) ? v.mid(1).toUInt(&ok, 16) : v.toUInt(&ok);
                if (ok)
                    text += QChar(char16_t(code));
            }
        } else if (xml.isEndElement())
            --depth;
    }
    return text;
}

// Reads all messages in file order and ends the test program if the file cannot be opened or
// parsed. A caller that does not need the language of the file leaves out the pointer.
QList<Entry> readTs(const QString& path, QString* language = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<Entry> entries;
    QXmlStreamReader xml(&file);
    // Kept across messages, since the name stands once at the head of a context and holds for all
    // messages up to the next one.
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("TS") && language)
            *language = xml.attributes().value(QLatin1String("language")).toString();
        else if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            entry = Entry{context, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            entry.source = readText(xml);
        else if (xml.name() == QLatin1String("translation")) {
            // The type must be read before readText(), which moves the reader on from the start
            // tag and its attributes. The entry is complete only here, so source has to come
            // before translation, and a message without a translation element is not listed.
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = readText(xml);
            entries.append(entry);
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return entries;
}

// The %1 … %9 of a text, sorted, each as often as it stands there.
QStringList placeholders(const QString& text)
{
    // %L1 and %1 count as the same placeholder: the L only asks for the number in the style of the
    // locale, and a translation may drop or add it.
    static const QRegularExpression re(QStringLiteral("%L?[1-9]"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured().remove(QLatin1Char('L'));
    // Sorted so that a translation may change the order of the placeholders. Repeats stay in the
    // list, so "%1 och %1" gives %1,%1 and does not match the %1,%2 of "%1 ja %2".
    found.sort();
    return found;
}

// Gives at most one line for each entry, the first fault in the order unfinished, empty, line
// breaks or end spaces, placeholders. Vanished and obsolete entries are passed over, and an empty
// translation is accepted if the source is empty too.
QStringList faults(const QList<Entry>& entries)
{
    QStringList found;
    for (const Entry& e : entries) {
        // Added to the messages by + and never passed through arg(), since a source text may
        // itself hold %1. For the same reason the two placeholder lists go into a single arg()
        // call: a second call would replace the %1 and %2 that the first had just put in.
        const QString where = e.context + QStringLiteral(" | ") + e.source;
        if (e.type == QLatin1String("unfinished"))
            found << QStringLiteral("unfinished: ") + where;
        else if (e.type.isEmpty() && e.translation.isEmpty() && !e.source.isEmpty())
            found << QStringLiteral("empty: ") + where;
        else if (e.type.isEmpty() &&
                 (e.source.count(QLatin1Char('\n')) != e.translation.count(QLatin1Char('\n')) ||
                  e.source.count(QLatin1Char('\r')) != e.translation.count(QLatin1Char('\r')) ||
                  e.source.startsWith(QLatin1Char(' ')) != e.translation.startsWith(QLatin1Char(' ')) ||
                  e.source.endsWith(QLatin1Char(' ')) != e.translation.endsWith(QLatin1Char(' '))))
            found << QStringLiteral("line breaks or spaces at the ends differ: ") + where;
        else if (e.type.isEmpty() && placeholders(e.source) != placeholders(e.translation))
            found << QStringLiteral("placeholders %1 -> %2: ")
                             .arg(placeholders(e.source).join(QLatin1Char(',')),
                                  placeholders(e.translation).join(QLatin1Char(','))) +
                         where;
    }
    return found;
}

QStringList tsFiles()
{
    QStringList files;
    // The files are read from the source tree, not from the program folder. A new language is
    // picked up by its file name alone, with no list to extend here.
    const QDir dir(QStringLiteral(VIIKKARI_SOURCE_DIR "/translations"));
    for (const QString& f : dir.entryList({QStringLiteral("viikkari_*.ts")}, QDir::Files))
        files << dir.filePath(f);
    return files;
}

QString yesText()
{
    // The box is never shown. It is built anew on each call, so its button gets its text from the
    // translators installed at that moment. The text keeps its & for the shortcut key.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // Runs once after the last test. The language belongs to the whole application, so it is put
    // back to Finnish here.
    void cleanupTestCase() { toolkit::installLanguage(*qApp, QStringLiteral("fi")); }

    void theCheckFindsWhatATranslatorLeftUndone()
    {
        // Eight entries, five faults. The first is right, the %L1 one differs only by the L, and
        // the vanished one is not checked. "Virhe" loses its \r\n and " ja" its leading space.
        const QList<Entry> entries{
            {QStringLiteral("K"), QStringLiteral("Virhe: %1"), QStringLiteral("Fel: %1"), {}},
            {QStringLiteral("K"), QStringLiteral("Uusi"), QString(), QStringLiteral("unfinished")},
            {QStringLiteral("K"), QStringLiteral("Poista"), QString(), {}},
            {QStringLiteral("K"), QStringLiteral("%1 ja %2"), QStringLiteral("%1 och %1"), {}},
            {QStringLiteral("K"), QStringLiteral("%L1 kt"), QStringLiteral("%1 kB"), {}},
            {QStringLiteral("K"), QStringLiteral("Vanha"), QString(), QStringLiteral("vanished")},
            {QStringLiteral("K"), QStringLiteral("Virhe: %1\r\nUudestaan?"), QStringLiteral("Fel: %1 Igen?"), {}},
            {QStringLiteral("K"), QStringLiteral(" ja %1 muuta"), QStringLiteral("och %1 till"), {}},
        };
        // The order follows the entries, not the kinds of fault. The last line has two spaces
        // after the bar: one from the separator and one from the source text.
        QCOMPARE(faults(entries),
                 QStringList({QStringLiteral("unfinished: K | Uusi"), QStringLiteral("empty: K | Poista"),
                              QStringLiteral("placeholders %1,%2 -> %1,%1: K | %1 ja %2"),
                              QStringLiteral("line breaks or spaces at the ends differ: K | Virhe: %1\r\nUudestaan?"),
                              QStringLiteral("line breaks or spaces at the ends differ: K |  ja %1 muuta")}));
    }

    void everyEntryIsTranslated_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& f : tsFiles())
            QTest::newRow(qPrintable(QFileInfo(f).fileName())) << f;
    }
    void everyEntryIsTranslated()
    {
        QFETCH(QString, path);
        QString language;
        const QList<Entry> entries = readTs(path, &language);
        // Without this check a file with no messages would pass, as there would be nothing to find
        // fault with.
        QVERIFY(!entries.isEmpty());
        // The part after the first underscore: viikkari_sv.ts gives sv. The language attribute
        // need only begin with it, so sv_SE fits as well.
        const QString code = QFileInfo(path).baseName().section(QLatin1Char('_'), 1);
        QVERIFY2(language.startsWith(code), qPrintable(language));
        const QStringList found = faults(entries);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // lupdate over the code into copies of the .ts files: a text of the code
    // that is not in them comes in unfinished.
    void everyTextOfTheCodeIsInTheTranslations()
    {
        const QString lupdate = QStringLiteral(VIIKKARI_LUPDATE);
        QTemporaryDir dir;
        QStringList copies;
        for (const QString& f : tsFiles()) {
            // lupdate writes its result into the files it is given, so it gets copies. The
            // translations in the source tree stay as they are, and the copies go away with the
            // temporary folder.
            copies << dir.filePath(QFileInfo(f).fileName());
            QVERIFY(QFile::copy(f, copies.constLast()));
        }
        QProcess p;
        // The src argument below is relative, so lupdate has to start in the source folder.
        p.setWorkingDirectory(QStringLiteral(VIIKKARI_SOURCE_DIR));
        p.start(lupdate, QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                     QStringLiteral("-no-obsolete"), QStringLiteral("-source-language"),
                                     QStringLiteral("fi_FI"), QStringLiteral("src"), QStringLiteral("-ts")} +
                             copies);
        // False if lupdate could not be started or took longer than two minutes. The exit code
        // means something only after this check.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        for (const QString& copy : copies) {
            // A new text of the code has no translation yet, so it turns up here as "unfinished: "
            // with its context and source.
            const QStringList found = faults(readTs(copy));
            QVERIFY2(found.isEmpty(), qPrintable(QFileInfo(copy).fileName() + QStringLiteral(" after lupdate:\n") +
                                                 found.join(QLatin1Char('\n'))));
        }
    }

    void theLanguageFollowsTheDesktop_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sv_FI") << QString() << QStringLiteral("sv_FI") << QStringLiteral("sv");
        QTest::newRow("sv_SE.UTF-8") << QString() << QStringLiteral("sv_SE.UTF-8") << QStringLiteral("sv");
        QTest::newRow("en_GB") << QString() << QStringLiteral("en_GB") << QStringLiteral("en");
        QTest::newRow("en_US") << QString() << QStringLiteral("en_US") << QStringLiteral("en");
        QTest::newRow("fi_FI") << QString() << QStringLiteral("fi_FI") << QStringLiteral("fi");
        // A language without a translation falls back to Finnish. se_NO guards against taking the
        // language code se for Swedish, whose code is sv.
        QTest::newRow("de_DE") << QString() << QStringLiteral("de_DE") << QStringLiteral("fi");
        QTest::newRow("se_NO") << QString() << QStringLiteral("se_NO") << QStringLiteral("fi");
        QTest::newRow("C") << QString() << QStringLiteral("C") << QStringLiteral("fi");
        QTest::newRow("C.UTF-8") << QString() << QStringLiteral("C.UTF-8") << QStringLiteral("fi");
        QTest::newRow("POSIX") << QString() << QStringLiteral("POSIX") << QStringLiteral("fi");
        QTest::newRow("LANGUAGE sv over fi") << QStringLiteral("sv") << QStringLiteral("fi_FI") << QStringLiteral("sv");
        QTest::newRow("LANGUAGE en_GB:sv")
            << QStringLiteral("en_GB:sv") << QStringLiteral("fi_FI") << QStringLiteral("en");
        // The list is tried from left to right and unknown languages are skipped: de and nb are
        // passed over, sv_FI gives sv. Only when none is known, as with de:fr, does the locale
        // decide.
        QTest::newRow("LANGUAGE first known")
            << QStringLiteral("de:nb:sv_FI") << QStringLiteral("en_US") << QStringLiteral("sv");
        QTest::newRow("LANGUAGE none known")
            << QStringLiteral("de:fr") << QStringLiteral("en_US") << QStringLiteral("en");
        QTest::newRow("LANGUAGE fi over en") << QStringLiteral("fi") << QStringLiteral("en_US") << QStringLiteral("fi");
        // With the locale C the LANGUAGE list is ignored, so sv has no effect and the result is
        // Finnish.
        QTest::newRow("LANGUAGE under C") << QStringLiteral("sv") << QStringLiteral("C") << QStringLiteral("fi");
    }
    void theLanguageFollowsTheDesktop()
    {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        // Both settings are passed in as text, so the result does not hang on the environment in
        // which the tests run.
        QCOMPARE(toolkit::kieliFor(language, locale), expected);
    }

    void theLocaleKeepsTheDesktopsCountry()
    {
        const QLocale fi(QLocale::Finnish, QLocale::Finland);
        QCOMPARE(toolkit::localeFor(QStringLiteral("sv"), QLocale(QLocale::Swedish, QLocale::Sweden)).name(),
                 QStringLiteral("sv_SE"));
        // Language and country are chosen apart: Swedish on a Finnish desktop keeps Finland and
        // becomes sv_FI, and English becomes en_FI, not en_US or en_GB.
        QCOMPARE(toolkit::localeFor(QStringLiteral("sv"), fi).name(), QStringLiteral("sv_FI"));
        QCOMPARE(toolkit::localeFor(QStringLiteral("en"), QLocale(QLocale::English, QLocale::UnitedKingdom)).name(),
                 QStringLiteral("en_GB"));
        QCOMPARE(toolkit::localeFor(QStringLiteral("en"), fi).name(), QStringLiteral("en_FI"));
        // Here the country is not kept: Finnish on a German desktop gives fi_FI, not a Finnish
        // locale for Germany.
        QCOMPARE(toolkit::localeFor(QStringLiteral("fi"), QLocale(QLocale::German)).name(), QStringLiteral("fi_FI"));
    }

    // The compiled files of the program folder, as the program loads them.
    void eachLanguageSpeaksItselfAndQtToo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("locale");
        QTest::newRow("fi") << QStringLiteral("fi") << QStringLiteral("&Kyllä") << QStringLiteral("fi_FI");
        QTest::newRow("sv") << QStringLiteral("sv") << QStringLiteral("&Ja") << QStringLiteral("sv_FI");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("&Yes") << QStringLiteral("en_FI");
        // The rows run in this order in one process, so Finnish comes back after Swedish and
        // English. A translator left over from an earlier row would show in the text of the
        // button.
        QTest::newRow("fi again") << QStringLiteral("fi") << QStringLiteral("&Kyllä") << QStringLiteral("fi_FI");
    }
    void eachLanguageSpeaksItselfAndQtToo()
    {
        QFETCH(QString, language);
        QFETCH(QString, yes);
        QFETCH(QString, locale);
        // A false result fails the row at once, before texts of an earlier language could be
        // compared.
        QVERIFY(toolkit::installLanguage(*qApp, language, QStringLiteral(VIIKKARI_PROGRAM_DIR "/translations")));
        QCOMPARE(toolkit::kieli(), language);
        QCOMPARE(yesText(), yes);
        // QLocale() is the default locale of the program, so installing a language must set that
        // too, not just the texts.
        QCOMPARE(QLocale().name(), locale);
    }

    // Qt's texts that the program shows are Swedish, whether Debian's
    // catalogue or the program's own translation has them.
    void qtsOwnTextsAreSwedish()
    {
        QVERIFY(toolkit::installLanguage(*qApp, QStringLiteral("sv"),
                                         QStringLiteral(VIIKKARI_PROGRAM_DIR "/translations")));
        // The untranslated texts are gathered first and checked after the loop, so one run names
        // them all.
        QStringList english;
        for (const toolkit::QtText& t : toolkit::qtTexts) {
            const QString shown = QCoreApplication::translate(t.context, t.source);
            // translate() gives back the source text when no translator has it, so an unchanged
            // text counts as missing. OK is left out because it reads the same in Swedish.
            if (shown == QLatin1String(t.source) && shown != QLatin1String("OK"))
                english << QLatin1String(t.context) + QStringLiteral(" | ") + shown;
        }
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
        // The loop shows only that a text differs from the English one. This compares one with the
        // exact Swedish wording.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopiera"));
    }
};

// Creates the application object before the slots run. The tests need it for qApp and for the
// message box in yesText().
QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
