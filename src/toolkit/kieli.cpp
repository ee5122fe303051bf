// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/kieli.h"

#include "toolkit/folders.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <optional>

namespace toolkit
{

namespace
{

// The few of Qt's texts whose Finnish translation is missing or differs from
// the program's own words: the program's dialogs say "Peruuta", so Qt's
// dialogs (file, print, progress) do not say "Peru" beside them, and the file
// dialog's type of a folder, missing from Qt 6.4's translation, is not
// English. Asked before Qt's own translation.
class FinnishWording : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (!context || !source)
            return QString();
        const QLatin1StringView c(context);
        const QLatin1StringView s(source);
        if (s == QLatin1StringView("Cancel"))
            return QStringLiteral("Peruuta");
        if (s == QLatin1StringView("&Cancel"))
            return QStringLiteral("&Peruuta");
        if (c == QLatin1StringView("QAbstractFileIconProvider")) {
            if (s == QLatin1StringView("Folder"))
                return QStringLiteral("Kansio");
            if (s == QLatin1StringView("Drive"))
                return QStringLiteral("Asema");
            if (s == QLatin1StringView("File"))
                return QStringLiteral("Tiedosto");
            if (s == QLatin1StringView("%1 File"))
                return QStringLiteral("%1-tiedosto");
        }
        return QString();
    }
};

std::optional<QString> g_kieli;
// Children of the application, so that they go with it.
QPointer<QTranslator> g_qtTexts;
QPointer<QTranslator> g_programTexts;
QPointer<QTranslator> g_finnishWording;

// "sv" for sv, sv_FI, sv_FI.UTF-8, sv-FI or sv_FI@euro; empty for a
// language the program does not speak.
QString known(const QString& name)
{
    const QString code = name.section(QLatin1Char('_'), 0, 0)
                             .section(QLatin1Char('-'), 0, 0)
                             .section(QLatin1Char('.'), 0, 0)
                             .section(QLatin1Char('@'), 0, 0)
                             .toLower();
    for (const char* l : languages)
        if (code == QLatin1String(l))
            return code;
    return QString();
}

void removeTranslator(QPointer<QTranslator>& t)
{
    delete t.data(); // leaves the application's list as it goes
    t = nullptr;
}

} // namespace

QString kieliFor(const QString& languageVariable, const QString& localeName)
{
    const QString locale = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return QStringLiteral("fi");
    for (const QString& entry : languageVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString code = known(entry);
        if (!code.isEmpty())
            return code;
    }
    const QString code = known(locale);
    return code.isEmpty() ? QStringLiteral("fi") : code;
}

QString kieli()
{
    if (!g_kieli)
        g_kieli = kieliFor(qEnvironmentVariable("LANGUAGE"), QLocale::system().name());
    return *g_kieli;
}

QLocale localeFor(const QString& language, const QLocale& desktop)
{
    if (language == QLatin1String("sv")) {
        if (desktop.language() == QLocale::Swedish)
            return QLocale(QLocale::Swedish, desktop.territory());
        return QLocale(QLocale::Swedish, QLocale::Finland);
    }
    if (language == QLatin1String("en")) {
        if (desktop.language() == QLocale::English)
            return QLocale(QLocale::English, desktop.territory());
        return QLocale(QLocale::English, QLocale::Finland);
    }
    return QLocale(QLocale::Finnish, QLocale::Finland);
}

bool installLanguage(QCoreApplication& app, const QString& language, const QString& folder)
{
    g_kieli = known(language).isEmpty() ? QStringLiteral("fi") : known(language);
    QLocale::setDefault(localeFor(*g_kieli, QLocale::system()));
    removeTranslator(g_finnishWording);
    removeTranslator(g_programTexts);
    removeTranslator(g_qtTexts);

    bool allFound = true;
    if (*g_kieli != QLatin1String("en")) {
        // Debian ships Swedish only in Qt's older one-file catalogue qt_sv;
        // the texts it lacks (the message box buttons among them) are in
        // the program's own translation under Qt's names.
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        auto* qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_") + *g_kieli, qtFolder) ||
            qt->load(QStringLiteral("qt_") + *g_kieli, qtFolder)) {
            QCoreApplication::installTranslator(qt);
            g_qtTexts = qt;
        } else {
            delete qt;
            allFound = false;
        }
    }
    if (*g_kieli != QLatin1String("fi")) {
        // Installed last, so it is asked first, also for Qt's own names.
        auto* own = new QTranslator(&app);
        if (own->load(QStringLiteral("viikkari_") + *g_kieli, folder)) {
            QCoreApplication::installTranslator(own);
            g_programTexts = own;
        } else {
            delete own;
            allFound = false;
        }
    }
    if (*g_kieli == QLatin1String("fi")) {
        g_finnishWording = new FinnishWording(&app);
        QCoreApplication::installTranslator(g_finnishWording);
    }
    return allFound;
}

} // namespace toolkit
