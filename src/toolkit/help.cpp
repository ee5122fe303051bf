// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/help.h"
#include "toolkit/tekstit.h"

#include "toolkit/access.h"
#include "toolkit/announce.h"

#include <QGuiApplication>
#include <QScreen>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace toolkit
{

namespace
{

QPointer<HelpViewer> g_viewer;

const QString contentsAnchor = QStringLiteral("sisallys");

// Where the anchor of that name begins, -1 for none.
int anchorPosition(const QTextDocument* document, const QString& name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name))
                return it.fragment().position();
        }
    }
    return -1;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    installAccessibility();
    setOpenExternalLinks(false);
    setOpenLinks(false);
    setSearchPaths({});
    setAccessibleName(toolkit::Tekstit::tr("Ohjeen teksti"));
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
    // Tab and Shift+Tab go from link to link (Enter follows one); a screen
    // reader hears which one, as the link is only selected text to it.
}

bool HelpBrowser::focusNextPrevChild(bool next)
{
    // Tab selects the next link's text and keeps the focus here.
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (moved && hasFocus())
        reached();
    return moved;
}

void HelpBrowser::reached()
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection() || !hasFocus())
        return;
    QTextCursor inside(document());
    inside.setPosition(c.selectionStart() + 1);
    const QTextCharFormat f = inside.charFormat();
    if (!f.isAnchor() || f.anchorHref().isEmpty())
        return;
    const QString text = c.selectedText().simplified();
    if (!text.isEmpty())
        emit said(toolkit::Tekstit::tr("%1, linkki").arg(text));
}

bool HelpBrowser::goToAnchor(const QString& name)
{
    const int at = anchorPosition(document(), name);
    if (at < 0)
        return false;
    QTextCursor c(document());
    c.setPosition(at);
    setTextCursor(c);
    scrollToAnchor(name);
    return true;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // The document is set as text; nothing else is ever read. The answer
    // must not be empty: on a null value QTextDocument reads a file itself,
    // and on a picture that does not decode Qt's image handler loads the
    // file by name. So a picture gets a transparent pixel, anything else an
    // empty text.
    m_refused.append(name.toString());
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return QVariant(QByteArray());
}

void HelpBrowser::follow(const QUrl& link)
{
    // Only the file's own anchors: "#name", with no scheme, host or path.
    if (link.scheme().isEmpty() && link.host().isEmpty() && link.path().isEmpty() && link.hasFragment() &&
        goToAnchor(link.fragment())) {
        // The topic's heading, which the caret now stands at.
        const QString heading = textCursor().block().text().simplified();
        if (!heading.isEmpty())
            emit said(heading);
    }
}

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window), m_browser(new HelpBrowser(this))
{
    auto* announcer = new Announcer(this);
    connect(m_browser, &HelpBrowser::said, announcer, &Announcer::say);
    setWindowTitle(toolkit::Tekstit::tr("Viikkari – Ohje"));
    setAccessibleName(toolkit::Tekstit::tr("Ohje"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(700, 560);
    // Esc closes the help, as it does a dialog.
    auto* sulje = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(sulje, &QShortcut::activated, this, &QWidget::close);
}

void HelpViewer::showFile(const QString& path)
{
    m_file = path;
    m_browser->clearRefused();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_browser->setPlainText(
            toolkit::Tekstit::tr("Ohjetiedostoa ei löytynyt: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_browser->setHtml(QString::fromUtf8(file.readAll()));
    if (!m_browser->goToAnchor(contentsAnchor)) {
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->verticalScrollBar()->setValue(0);
    }
}

void showHelp(QWidget* owner, const QString& helpFile, int command, int data)
{
    (void)data;
    if (command == helpQuit) {
        if (g_viewer)
            g_viewer->close();
        return;
    }
    if (!g_viewer) {
        g_viewer = new HelpViewer(owner ? owner->window() : nullptr);
        // A new viewer opens in the middle of the screen, whole: on a small
        // screen or at a large scale it is made smaller, leaving room for
        // the window manager's frame and caption.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            g_viewer->resize(g_viewer->size().boundedTo(QSize(area.width() * 9 / 10, area.height() * 17 / 20)));
            QRect place(QPoint(0, 0), g_viewer->size());
            place.moveCenter(area.center());
            g_viewer->move(place.topLeft());
        }
    }
    g_viewer->show();
    g_viewer->showFile(helpFile);
    g_viewer->raise();
    g_viewer->activateWindow();
}

void showHelp(quintptr ownerHandle, const QString& helpFile, int command, int data)
{
    showHelp(QWidget::find(static_cast<WId>(ownerHandle)), helpFile, command, data);
}

QString helpFileFor(const QString& folder, const QString& language)
{
    const QString finnish = folder + QStringLiteral("/viikkari.hlp");
    if (language.isEmpty() || language == QLatin1String("fi"))
        return finnish;
    const QString translated = folder + QStringLiteral("/viikkari_%1.hlp").arg(language);
    return QFileInfo(translated).isFile() ? translated : finnish;
}

HelpViewer* helpViewer()
{
    return g_viewer;
}

} // namespace toolkit
