// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/toolbar.h"
#include "toolkit/tekstit.h"

#include "toolkit/access.h"
#include "toolkit/contrast.h"
#include "toolkit/guard.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

namespace toolkit
{

// ---- ToolbarButton --------------------------------------------------------

ToolbarButton::ToolbarButton(Toolbar* toolbar, int index, const QString& key, bool separator)
    : QToolButton(toolbar), m_index(index), m_key(key), m_separator(separator)
{
    installAccessibility();
    // Only the toolbar's focus button takes the focus (by the keyboard).
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    setAutoRaise(true);
    setIconSize(QSize(Toolbar::iconSize, Toolbar::iconSize));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (separator) {
        setFixedSize(Toolbar::separatorWidth, Toolbar::buttonHeight);
        setEnabled(false);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        setFixedSize(Toolbar::buttonWidth, Toolbar::buttonHeight);
    }
}

void ToolbarButton::setValue(int value)
{
    if (value != 0 && value != 1)
        fail(errInvalidValue, QString::number(value));
    const bool changed = (value == 1) != isChecked();
    auto* bar = qobject_cast<Toolbar*>(parentWidget());
    ToolbarButton* standing = nullptr;
    if (bar && m_choice) {
        for (int i = 1; i <= bar->count(); ++i) {
            if (bar->button(i)->m_standing && bar->button(i) != this)
                standing = bar->button(i);
        }
    }
    const bool standingBefore = standing && standing->isMarked();
    setChecked(value == 1);
    if (standing && standing->isMarked() != standingBefore) {
        standing->update();
        if (QAccessible::isActive()) {
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent event(standing, checked);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (changed && QAccessible::isActive()) {
        QAccessible::State pressed;
        if (m_choice)
            pressed.checked = true;
        else
            pressed.pressed = true;
        QAccessibleStateChangeEvent event(this, pressed);
        QAccessible::updateAccessibility(&event);
    }
}

void ToolbarButton::setStandingChoice(bool on)
{
    m_standing = on;
    update();
}

bool ToolbarButton::isMarked() const
{
    if (value() == 1)
        return true;
    if (!m_standing || !m_choice)
        return false;
    const auto* bar = qobject_cast<const Toolbar*>(parentWidget());
    if (!bar)
        return true;
    for (int i = 1; i <= bar->count(); ++i) {
        const ToolbarButton* b = bar->button(i);
        if (b->m_choice && b->value() == 1)
            return false;
    }
    return true;
}

void ToolbarButton::setShortcutText(const QString& keys, const QString& note)
{
    m_shortcut = keys;
    QStringList inside;
    if (!keys.isEmpty())
        inside << keys;
    if (!note.isEmpty())
        inside << note;
    setToolTip(inside.isEmpty() ? m_tip
                                : m_tip + QStringLiteral(" (") + inside.join(QStringLiteral("; ")) + QLatin1Char(')'));
}

void ToolbarButton::nextCheckState()
{
    // A click leaves the value as it is: only setValue changes it.
}

namespace
{

// A frame of the given thickness along the inside of r.
void fillFrame(QPainter& p, const QRect& r, int thickness, const QColor& colour)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), thickness), colour);
    p.fillRect(QRect(r.left(), r.bottom() - thickness + 1, r.width(), thickness), colour);
    p.fillRect(QRect(r.left(), r.top(), thickness, r.height()), colour);
    p.fillRect(QRect(r.right() - thickness + 1, r.top(), thickness, r.height()), colour);
}

// Dashes of black on white along the inside of r: seen on any picture.
void dashedRing(QPainter& p, const QRect& r, int thickness)
{
    fillFrame(p, r, thickness, Qt::white);
    const int dash = 3;
    auto dashes = [&](int x0, int y0, int length, bool across) {
        for (int i = 0; i < length; i += 2 * dash) {
            const int n = std::min(dash, length - i);
            if (across)
                p.fillRect(QRect(x0 + i, y0, n, thickness), Qt::black);
            else
                p.fillRect(QRect(x0, y0 + i, thickness, n), Qt::black);
        }
    };
    dashes(r.left(), r.top(), r.width(), true);
    dashes(r.left(), r.bottom() - thickness + 1, r.width(), true);
    dashes(r.left(), r.top(), r.height(), false);
    dashes(r.right() - thickness + 1, r.top(), r.height(), false);
}

} // namespace

void ToolbarButton::paintEvent(QPaintEvent*)
{
    if (m_separator)
        return; // a gap
    // Drawn here rather than by the style, so that every mark is in the
    // band's colours and the picture keeps its place and size when pressed.
    auto* bar = qobject_cast<Toolbar*>(parentWidget());
    const QColor band = bar ? bar->bandColour() : palette().color(QPalette::Window);
    const QColor mark = bar ? bar->markColour() : standingOut(palette().color(QPalette::Highlight), band, 3.0);
    const QColor ink = palette().color(QPalette::WindowText);
    QPainter p(this);
    const QRect r = rect();
    const bool marked = isMarked();
    auto tint = [&](const QColor& c, double share) { return blended(band, c, share); };
    if (marked)
        p.fillRect(r, tint(mark, 0.22));
    if (isEnabled() && (isDown() || underMouse()))
        p.fillRect(r, tint(ink, isDown() ? 0.22 : 0.10));

    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : QIcon::Normal;
    const QSize size = iconSize();
    const QPixmap picture = icon().pixmap(size, devicePixelRatioF(), mode);
    if (!picture.isNull()) {
        const QSize shown = picture.deviceIndependentSize().toSize();
        p.drawPixmap(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), picture);
    }
    // The frame over the picture's light rim, which reaches the frame's
    // inner line.
    if (marked)
        fillFrame(p, r, 2, mark);
    if (hasFocus())
        dashedRing(p, marked ? r.adjusted(2, 2, -2, -2) : r, marked ? 1 : 2);
}

void ToolbarButton::keyPressEvent(QKeyEvent* event)
{
    auto* bar = qobject_cast<Toolbar*>(parentWidget());
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    ToolbarButton* to = nullptr;
    if (bar && plain) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: to = bar->neighbour(this, -1); break;
        case Qt::Key_Right:
        case Qt::Key_Down: to = bar->neighbour(this, +1); break;
        case Qt::Key_Home: to = bar->neighbour(nullptr, +1); break;
        case Qt::Key_End: to = bar->neighbour(nullptr, -1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            if (!event->isAutoRepeat())
                click();
            return;
        default: break;
        }
    }
    if (to) {
        event->accept();
        to->setFocus(Qt::TabFocusReason);
        return;
    }
    QToolButton::keyPressEvent(event);
}

void ToolbarButton::focusInEvent(QFocusEvent* event)
{
    if (auto* bar = qobject_cast<Toolbar*>(parentWidget()))
        bar->setFocusButton(this);
    QToolButton::focusInEvent(event);
}

// ---- Toolbar --------------------------------------------------------------

namespace
{

// The plain plate beneath a toolbar.
class Band : public QWidget
{
public:
    Band(QWidget* parent, const Toolbar* bar) : QWidget(parent), m_bar(bar)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setProperty("decoration", true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor band = m_bar->bandColour();
        const QColor ink = palette().color(QPalette::WindowText);
        // A thin edge between the band and its text colour, so that the
        // band's outline shows on a picture of its own colour too.
        p.setPen(QPen(blended(band, ink, 0.35), 1));
        p.setBrush(band);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            update();
        QWidget::changeEvent(event);
    }

private:
    const Toolbar* m_bar;
};

} // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent)
{
    installAccessibility();
    setFocusPolicy(Qt::NoFocus);
    if (parent) {
        m_band = new Band(parent, this);
        m_band->stackUnder(this);
        placeBand();
    }
}

QColor Toolbar::bandColour() const
{
    return palette().color(QPalette::Active, QPalette::Window);
}

QColor Toolbar::markColour() const
{
    // A little more than 3:1, so that the frame's soft corners keep it too.
    return standingOut(palette().color(QPalette::Active, QPalette::Highlight), bandColour(), 3.5);
}

void Toolbar::placeBand()
{
    if (!m_band)
        return;
    // Around the buttons (as wide as they reach, as high as one of them),
    // not the whole of the toolbar's place.
    int reach = 0;
    for (const ToolbarButton* b : m_buttons)
        reach += b->width();
    const QRect buttons(x(), y() + qMax(0, (height() - buttonHeight) / 2), qMin(qMax(reach, buttonWidth), width()),
                        buttonHeight);
    m_band->setGeometry(buttons.adjusted(-bandMargin, -bandMargin, bandMargin, bandMargin));
    m_band->stackUnder(this);
}

void Toolbar::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeBand();
}

void Toolbar::hideEvent(QHideEvent* event)
{
    // Qt moves the focus on only after this.
    m_focusBack = m_focus && m_focus->hasFocus();
    // Hidden itself (not with its window): the band goes too.
    if (m_band && isHidden())
        m_band->hide();
    QWidget::hideEvent(event);
}

void Toolbar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_band && !event->spontaneous()) {
        placeBand();
        m_band->show();
    }
    if (m_focusBack) {
        m_focusBack = false;
        focusButtons();
    }
}

void Toolbar::setFocusButton(ToolbarButton* b)
{
    if (!b || b == m_focus || b->isSeparator())
        return;
    if (m_focus)
        m_focus->setFocusPolicy(Qt::NoFocus);
    m_focus = b;
    m_focus->setFocusPolicy(Qt::TabFocus);
}

ToolbarButton* Toolbar::focusButton() const
{
    return m_focus;
}

void Toolbar::focusButtons()
{
    if (m_focus && m_focus->isVisible())
        m_focus->setFocus(Qt::TabFocusReason);
}

ToolbarButton* Toolbar::neighbour(ToolbarButton* b, int step) const
{
    const int n = count();
    if (n == 0)
        return b;
    // From nowhere: the first (step +1) or the last (step -1) button.
    int i = b ? static_cast<int>(m_buttons.indexOf(b)) : (step > 0 ? -1 : n);
    for (int tries = 0; tries < n; ++tries) {
        i += step;
        if (!b && (i < 0 || i >= n))
            break;
        i = (i + n) % n;
        ToolbarButton* c = m_buttons.at(i);
        if (!c->isSeparator() && c->isEnabled())
            return c;
    }
    return b;
}

ToolbarButton* Toolbar::append(const QString& key, bool separator)
{
    auto* button = new ToolbarButton(this, count() + 1, key, separator);
    m_buttons.append(button);
    if (!separator) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { guard([&] { emit buttonClick(button); }); });
    }
    arrange();
    button->show();
    return button;
}

ToolbarButton* Toolbar::addButton(const QString& key, const QString& tooltip, const QIcon& icon)
{
    if (key.isEmpty())
        fail(errInvalidCall, toolkit::Tekstit::tr("tyhjä avain"));
    for (const ToolbarButton* b : m_buttons) {
        if (b->key() == key)
            fail(errKeyNotUnique, key);
    }
    ToolbarButton* button = append(key, false);
    button->setIcon(icon);
    button->m_tip = tooltip;
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip.isEmpty() ? key : tooltip);
    if (!m_focus)
        setFocusButton(button);
    return button;
}

ToolbarButton* Toolbar::addSeparator()
{
    return append(QString(), true);
}

ToolbarButton* Toolbar::button(int index) const
{
    if (index < 1 || index > count())
        fail(errIndexOutOfBounds, QString::number(index));
    return m_buttons.at(index - 1);
}

ToolbarButton* Toolbar::button(const QString& key) const
{
    if (!key.isEmpty()) {
        for (ToolbarButton* b : m_buttons) {
            if (b->key() == key)
                return b;
        }
    }
    fail(errElementNotFound, key);
}

void Toolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void Toolbar::arrange()
{
    int x = 0;
    const int y = qMax(0, (height() - buttonHeight) / 2);
    for (ToolbarButton* b : m_buttons) {
        b->move(x, y);
        x += b->width();
    }
    placeBand();
}

// ---- ImageList ------------------------------------------------------------

namespace
{

// The pictures are kept in the format that a pixmap drawn with alpha has,
// so that each icon made of them shares their pixels instead of holding a
// converted copy of its own.
constexpr QImage::Format keptFormat = QImage::Format_ARGB32_Premultiplied;

QImage withSilverTransparent(const QImage& picture)
{
    // A picture without alpha: every pixel opaque, or silver and then none.
    QImage image = picture.convertToFormat(keptFormat);
    const QRgb silver = qRgb(192, 192, 192);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000u) == silver)
                line[x] = 0;
        }
    }
    return image;
}

} // namespace

void ImageList::add(const QString& key, const QImage& picture, const QImage& picture2x)
{
    if (!key.isEmpty()) {
        for (const Entry& e : m_entries) {
            if (e.key == key)
                fail(errKeyNotUnique, key);
        }
    }
    Entry e;
    e.key = key;
    e.picture = withSilverTransparent(picture);
    if (!picture2x.isNull())
        e.picture2x = withSilverTransparent(picture2x);
    m_entries.append(e);
}

void ImageList::addFiles(const QString& key, const QString& file, const QString& file2x)
{
    add(key, QImage());
    Entry& e = m_entries.last();
    e.file = file;
    e.file2x = file2x;
    e.pending = true;
}

void ImageList::addLargeFiles(const QString& key, const QString& file, const QString& file2x)
{
    for (Entry& e : m_entries) {
        if (e.key == key && !key.isEmpty()) {
            e.largeFile = file;
            e.largeFile2x = file2x;
            e.pending = true;
            return;
        }
    }
    fail(errElementNotFound, key);
}

const ImageList::Entry& ImageList::loaded(const Entry& e)
{
    if (e.pending) {
        e.pending = false;
        if (!e.file.isEmpty()) {
            e.picture = withSilverTransparent(readImageFile(e.file));
            const QImage big = e.file2x.isEmpty() ? QImage() : readImageFile(e.file2x);
            if (!big.isNull())
                e.picture2x = withSilverTransparent(big);
            e.file.clear();
            e.file2x.clear();
        }
        if (!e.largeFile.isEmpty())
            e.large = readImageFile(e.largeFile).convertToFormat(keptFormat);
        if (!e.largeFile2x.isEmpty())
            e.large2x = readImageFile(e.largeFile2x).convertToFormat(keptFormat);
        e.largeFile.clear();
        e.largeFile2x.clear();
    }
    return e;
}

const ImageList::Entry& ImageList::entry(int index) const
{
    if (index < 1 || index > count())
        fail(errIndexOutOfBounds, QString::number(index));
    return loaded(m_entries.at(index - 1));
}

const ImageList::Entry& ImageList::entry(const QString& key) const
{
    if (!key.isEmpty()) {
        for (const Entry& e : m_entries) {
            if (e.key == key)
                return loaded(e);
        }
    }
    fail(errElementNotFound, key);
}

QIcon ImageList::iconOf(const Entry& e)
{
    if (e.icon.isNull()) {
        e.icon = QIcon(QPixmap::fromImage(e.picture));
        for (QImage* more : {&e.picture2x, &e.large, &e.large2x}) {
            if (!more->isNull())
                e.icon.addPixmap(QPixmap::fromImage(std::move(*more)));
            *more = QImage();
        }
    }
    return e.icon;
}

QIcon ImageList::icon(int index) const
{
    return iconOf(entry(index));
}

QIcon ImageList::icon(const QString& key) const
{
    return iconOf(entry(key));
}

QImage ImageList::picture(int index) const
{
    return entry(index).picture;
}

QImage ImageList::picture(const QString& key) const
{
    return entry(key).picture;
}

QString ImageList::key(int index) const
{
    return entry(index).key;
}

} // namespace toolkit
