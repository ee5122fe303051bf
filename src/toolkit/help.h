// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer: a window of the program's own that shows the help file,
// an HTML file in UTF-8, and loads nothing from outside it.
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace toolkit
{

enum HelpCommand : int {
    helpQuit = 2,
    helpContents = 3,
};

// The text of the help window: follows the file's own #anchors and refuses
// every other resource (pictures, style sheets, other files, the network).
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    // Every resource that the document asked for and did not get.
    QStringList refused() const { return m_refused; }
    void clearRefused() { m_refused.clear(); }

    // Puts the caret at the anchor (a screen reader reads on from there)
    // and scrolls it to the top; false when the document has no such anchor.
    bool goToAnchor(const QString& name);

protected:
    bool focusNextPrevChild(bool next) override;

signals:
    // Something to say of the document to assistive technology: the link
    // the keyboard reached, the topic a link led to.
    void said(const QString& text);

private:
    void follow(const QUrl& link);
    void reached();
    QStringList m_refused;
};

// The help window: not modal, one for the whole program; Esc closes it.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner = nullptr);

    // Shows the file at its contents: the anchor "sisallys" when the file has
    // one, otherwise its top. A missing or unreadable file shows a notice.
    void showFile(const QString& path);
    QString file() const { return m_file; }
    HelpBrowser* browser() const { return m_browser; }

private:
    HelpBrowser* m_browser;
    QString m_file;
};

// Opens the help file for the window with the given native handle (or the
// given window): command 3 (contents) and every command other than 2 show
// the file at its contents; command 2 closes the help window. An open help
// window is reused and brought to the front.
void showHelp(quintptr ownerHandle, const QString& helpFile, int command = helpContents, int data = 0);
void showHelp(QWidget* owner, const QString& helpFile, int command = helpContents, int data = 0);

// The help file of a language in a folder: viikkari.hlp is the Finnish help,
// and each translation lies beside it as viikkari_<language>.hlp
// (viikkari_sv.hlp, viikkari_en.hlp). Finnish, and a language whose file is
// not in the folder, get viikkari.hlp.
QString helpFileFor(const QString& folder, const QString& language);

// The help window, if one is open (tests).
HelpViewer* helpViewer();

} // namespace toolkit
