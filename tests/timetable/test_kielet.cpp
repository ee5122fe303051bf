// SPDX-License-Identifier: GPL-3.0-or-later
// The program in Swedish and in English: every window and dialog walked,
// each widget's text, tooltip, accessible name and description, window
// title, the actions of the toolbars and menus, the grid's headers and the
// message boxes the program's seams catch, and none of it may be a Finnish
// text of the program's own. The Finnish texts are the sources of the
// translations, read from the .ts files.
#include "mainwindow.h"
#include "toolkit/kieli.h"
#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"
#include "toolkit/textbox.h"
#include "toolkit/toolbar.h"
#include "users/f1kayttaja.h"
#include "users/fkayttaja.h"
#include "users/fpalauta.h"
#include "users/ftervetuloa.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace
{

// The program's Finnish texts that are not the same in the language (a
// name, "OK", a time format): whole, and each line of them.
QSet<QString> finnishTexts(const QString& language)
{
    QSet<QString> texts;
    QFile file(QStringLiteral(VIIKKARI_SOURCE_DIR "/translations/viikkari_") + language + QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no translation for %s", qPrintable(language));
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (context.startsWith(QLatin1Char('Q')) || translation == source)
                continue;
            for (QString line : source.split(QLatin1Char('\n'))) {
                line = line.trimmed();
                if (line.size() >= 3 && !translation.contains(line))
                    texts.insert(line.remove(QLatin1Char('&')));
            }
        }
    }
    return texts;
}

void add(QStringList& seen, const QString& where, const QString& text)
{
    if (!text.isEmpty())
        seen << where + QStringLiteral(": ") + text;
}

// What a window shows and says, with its children and actions.
void collect(QWidget* window, QStringList& seen)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString where = w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
        if (w->isWindow())
            add(seen, where, w->windowTitle());
        add(seen, where, w->toolTip());
        add(seen, where, w->accessibleName());
        add(seen, where, w->accessibleDescription());
        add(seen, where, w->statusTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(seen, where, b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(seen, where, l->text());
        for (QAction* a : w->actions()) {
            add(seen, where, a->text());
            add(seen, where, a->toolTip());
            if (a->menu())
                collect(a->menu(), seen);
        }
    }
    for (QMenu* m : window->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            add(seen, QStringLiteral("QMenu ") + m->objectName(), a->text());
}

QStringList finnishIn(const QStringList& seen, const QSet<QString>& finnish)
{
    QStringList found;
    for (const QString& s : seen) {
        QString text = s.section(QStringLiteral(": "), 1);
        text.remove(QLatin1Char('&'));
        for (const QString& f : finnish) {
            // Whole words: "Uusi" in "Uusi" or "Uusi käyttäjä", not "Uusikaupunki".
            const qsizetype at = text.indexOf(f);
            if (at < 0)
                continue;
            const qsizetype end = at + f.size();
            const bool wordStart = at == 0 || !text.at(at - 1).isLetter();
            const bool wordEnd = end >= text.size() || !text.at(end).isLetter();
            if (wordStart && wordEnd) {
                found << s + QStringLiteral("   [") + f + QLatin1Char(']');
                break;
            }
        }
    }
    return found;
}

} // namespace

class TestKielet : public QObject, private testutil::MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { testutil::throwOnEnd(); }
    void cleanup()
    {
        close();
        toolkit::installLanguage(*qApp, QStringLiteral("fi"), QStringLiteral(VIIKKARI_PROGRAM_DIR "/translations"));
    }

    void theCheckFindsFinnishLeft()
    {
        const QSet<QString> finnish = finnishTexts(QStringLiteral("sv"));
        QVERIFY(finnish.contains(QStringLiteral("Kirjoita nimesi, niin pääset aloittamaan.")));
        QVERIFY(!finnish.contains(QStringLiteral("OK")));
        QCOMPARE(
            finnishIn({QStringLiteral("x: Uusi käyttäjä"), QStringLiteral("y: Uusikaupunki"), QStringLiteral("z: Ny")},
                      {QStringLiteral("Uusi")}),
            QStringList{QStringLiteral("x: Uusi käyttäjä   [Uusi]")});
    }

    void everyWindowSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("sv") << QStringLiteral("sv");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void everyWindowSpeaksTheLanguage()
    {
        QFETCH(QString, language);
        QVERIFY(toolkit::installLanguage(*qApp, language, QStringLiteral(VIIKKARI_PROGRAM_DIR "/translations")));
        open(QStringLiteral("AINO"));
        QStringList seen;

        // The main window with its grid's headers, toolbars and menus.
        collect(w.get(), seen);
        const QAbstractItemModel* model = sisus().DBGrid1()->model();
        for (int c = 3; c < model->columnCount(); ++c)
            add(seen, QStringLiteral("header"), model->headerData(c, Qt::Horizontal).toString());
        QVERIFY2(seen.join(QLatin1Char('\n'))
                     .contains(language == QLatin1String("sv") ? QStringLiteral("Måndag") : QStringLiteral("Monday")),
                 qPrintable(seen.join(QLatin1Char('\n'))));

        // The dialogs, as the program makes them.
        {
            fTervetuloa tervetuloa;
            tervetuloa.show();
            collect(&tervetuloa, seen);
        }
        {
            testutil::addUser(db(), QStringLiteral("EINO"));
            fKayttaja kayttajat(*w, w.get());
            kayttajat.show();
            kayttajat.Form_Load();
            collect(&kayttajat, seen);
            kayttajat.uusKayttaja = false;
            f1Kayttaja nimi(kayttajat, &kayttajat);
            nimi.show();
            collect(&nimi, seen);
            fPalauta palauta(*w, &kayttajat);
            palauta.show();
            collect(&palauta, seen);

            // The question before a user goes.
            toolkit::MessageBoxSeam::clear();
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
            kayttajat.List1->setListIndex(0);
            kayttajat.cPoista_Click();
            for (const toolkit::ShownBox& b : toolkit::MessageBoxSeam::shown()) {
                add(seen, QStringLiteral("box"), b.prompt);
                add(seen, QStringLiteral("box title"), b.title);
            }
            QVERIFY(!toolkit::MessageBoxSeam::shown().isEmpty());
        }
        close();

        // The start-up's retry question and its title: a folder with no
        // database and no backup.
        folder = std::make_unique<testutil::ProgramFolder>(false);
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        w = std::make_unique<fViikkari>(nullptr, ymparisto());
        try {
            w->load();
        } catch (const testutil::ProgramEnded&) {
        }
        QVERIFY(!toolkit::MessageBoxSeam::shown().isEmpty());
        for (const toolkit::ShownBox& b : toolkit::MessageBoxSeam::shown()) {
            add(seen, QStringLiteral("retry"), b.prompt);
            add(seen, QStringLiteral("retry title"), b.title);
        }

        const QStringList found = finnishIn(seen, finnishTexts(language));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestKielet)
#include "test_kielet.moc"
