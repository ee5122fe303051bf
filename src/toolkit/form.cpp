// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form.h"

#include "toolkit/access.h"
#include "toolkit/guard.h"
#include "toolkit/program.h"
#include "toolkit/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>

namespace toolkit
{

namespace
{

constexpr Qt::WindowFlags dialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
constexpr Qt::WindowFlags mainWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// Without CustomizeWindowHint the window system ignores the hints above and
// offers minimise and maximise boxes as well.

} // namespace

Form::Form(QWidget* parent) : QDialog(parent)
{
    installAccessibility();
    setWindowFlags(dialogFlags);
    setSizeGripEnabled(false);
}

void Form::setMainWindow(bool mainWindow)
{
    m_mainWindow = mainWindow;
    setWindowFlags(mainWindow ? mainWindowFlags : dialogFlags);
}

void Form::setClientSizeTwips(double width, double height)
{
    setFixedSize(px(width), px(height));
}

void minimumSizeTwips(QWidget* widget, double width, double height)
{
    widget->setMinimumSize(px(width), px(height));
}

void Form::setFixedLayout(QLayout* layout, double minWidth, double minHeight)
{
    if (this->layout() != layout)
        setLayout(layout);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->activate();
    QSize size =
        layout->totalSizeHint().expandedTo(layout->totalMinimumSize()).expandedTo(QSize(px(minWidth), px(minHeight)));
    if (layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    setFixedSize(size);
    layout->setGeometry(QRect(QPoint(0, 0), size));
}

void Form::setMinimumClientSizeTwips(double width, double height)
{
    m_resizable = true;
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(px(width), px(height));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(px(width), px(height));
}

double Form::clientWidthTwips() const
{
    return twips(width());
}

double Form::clientHeightTwips() const
{
    return twips(height());
}

QMargins Form::frameMarginsPx() const
{
    if (!windowHandle() || !windowHandle()->handle())
        const_cast<Form*>(this)->create();
    // The platform window's frame as the window system tells it. (Qt's
    // frameGeometry() can read a frame of a single pixel for a moment while
    // an X window manager takes the window in.)
    QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        margins = QMargins();
    if (margins.isNull() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The X window manager adds its frame only when the window is mapped.
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        margins = QMargins(border, caption + border, border, border);
    }
    return margins;
}

double Form::outerWidthTwips() const
{
    const QMargins m = frameMarginsPx();
    return twips(width() + m.left() + m.right());
}

double Form::outerHeightTwips() const
{
    const QMargins m = frameMarginsPx();
    return twips(height() + m.top() + m.bottom());
}

void Form::setTopTwips(double top)
{
    m_top = top;
    move(x(), px(top));
}

void Form::setLeftTwips(double left)
{
    m_left = left;
    move(px(left), y());
}

double Form::topTwips() const
{
    if (m_top && px(*m_top) == y())
        return *m_top;
    return twips(y());
}

double Form::leftTwips() const
{
    if (m_left && px(*m_left) == x())
        return *m_left;
    return twips(x());
}

void Form::centre()
{
    const QRectF area = availableScreenTwips();
    setTopTwips(area.top() + std::floor(area.height() - outerHeightTwips()) / 2.0);
    setLeftTwips(area.left() + std::floor(area.width() - outerWidthTwips()) / 2.0);
    m_centred = true;
}

void Form::recentreOnceFramed()
{
    if (!m_centred || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The window manager reports its frame a moment after it has taken the
    // window in; until then Qt may read a frame of nothing or one measured
    // before the window was framed, and a move made meanwhile may place the
    // client area where the frame was meant to go. So: wait until the frame
    // and the position have read the same three times over, centre by that
    // frame, and check where the client area really is, correcting a few
    // times at most.
    auto* timer = new QTimer(this);
    timer->setInterval(20);
    struct Seen {
        int ticks = 0;
        int same = 0;
        int moves = 0;
        QMargins frame;
        QPoint client;
    };
    auto seen = std::make_shared<Seen>();
    connect(timer, &QTimer::timeout, this, [this, timer, seen] {
        const QMargins m = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QPoint client = geometry().topLeft();
        const bool sane = !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 &&
                          m.left() < 64 && m.top() < 128 && m.right() < 64 && m.bottom() < 64;
        seen->same = sane && m == seen->frame && client == seen->client ? seen->same + 1 : 0;
        seen->frame = m;
        seen->client = client;
        auto finish = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || ++seen->ticks > 150)
            return finish();
        if (seen->same < 2)
            return;
        const QRectF area = availableScreenTwips();
        const QPoint wanted(
            px(area.left() + std::floor(area.width() - twips(width() + m.left() + m.right())) / 2.0) + m.left(),
            px(area.top() + std::floor(area.height() - twips(height() + m.top() + m.bottom())) / 2.0) + m.top());
        if (client == wanted || seen->moves >= 3)
            return finish();
        if (seen->moves++ == 0)
            centre();
        else
            move(pos() + (wanted - client));
        seen->same = 0;
    });
    timer->start();
}

quintptr Form::nativeHandle()
{
    return static_cast<quintptr>(winId());
}

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void Form::unload()
{
    close();
}

int Form::showModal()
{
    load();
    if (!m_loaded) // Form_Load unloaded the window again
        return QDialog::Rejected;
    return exec();
}

void Form::showWindow()
{
    load();
    if (m_loaded)
        show();
}

void Form::setCancelButton(QAbstractButton* button)
{
    m_cancelButton = button;
}

bool Form::confirmUnload()
{
    if (!m_loaded)
        return true;
    std::int16_t cancel = 0;
    guard([&] { Form_Unload(cancel); });
    if (cancel != 0)
        return false;
    m_loaded = false;
    return true;
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_unloading) {
        event->accept();
        return;
    }
    if (!confirmUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends a modal show and reports the window finished, as accept()/reject() do.
    m_unloading = true;
    QDialog::done(QDialog::Rejected);
    m_unloading = false;
}

void Form::done(int result)
{
    if (!m_unloading && !confirmUnload())
        return;
    const bool nested = m_unloading;
    m_unloading = true;
    QDialog::done(result);
    m_unloading = nested;
}

void Form::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        load();
        if (!m_loaded)
            return;
    }
    const bool showing = visible && !isVisible();
    QDialog::setVisible(visible);
    if (showing)
        recentreOnceFramed();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        if (m_cancelButton) {
            if (m_cancelButton->isEnabled() && m_cancelButton->isVisible())
                m_cancelButton->click();
            event->accept();
            return;
        }
        if (m_mainWindow) {
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace toolkit
