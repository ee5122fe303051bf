// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/styleicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace toolkit
{

namespace
{

// An icon of the style's that asks the style for it at its first use.
class LateStandardIcon : public QIconEngine
{
public:
    // Keeps only what is needed to ask later; no picture is read here.
    LateStandardIcon(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    // The copy takes the state along: made before the first use it asks the style itself, made
    // after it shares the icon already fetched.
    QIconEngine* clone() const override { return new LateStandardIcon(*this); }
    QString key() const override { return QStringLiteral("viikkari.latestandard"); }
    // Even this question makes the icon, as only the style's answer tells whether there is one.
    bool isNull() override { return icon().isNull(); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    void virtual_hook(int id, void* data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto& arg = *static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            // Hands the scale on together with the size, so the real icon can choose a picture for
            // the screen's pixel density.
            arg.pixmap = icon().pixmap(arg.size, arg.scale, arg.mode, arg.state);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    const QIcon& icon()
    {
        if (!m_made) {
            // A flag rather than a test of m_icon, so that a style that answers with a null icon
            // is asked only once.
            m_made = true;
            // The style that made the icon, or the application's if that
            // style has gone since.
            const QStyle* style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which);
        }
        return m_icon;
    }

    // Becomes null by itself when the style is deleted, which icon() checks before using it.
    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_made = false;
    QIcon m_icon;
};

class LateExtensionIcons : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // A late icon has no place to keep an option, so a request with one is answered at once.
        // It is given the base style, not this proxy, whose answer would be yet another late icon.
        if ((which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) && !option &&
            baseStyle())
            return QIcon(new LateStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

// Icons handed out before this call are not late, so it belongs before the main window is built.
void deferExtensionIcons(QApplication&)
{
    // The proxy takes the style over; the application then owns the proxy.
    QApplication::setStyle(new LateExtensionIcons(QApplication::style()));
}

} // namespace toolkit
