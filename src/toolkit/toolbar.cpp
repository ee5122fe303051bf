// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/toolbar.h"
#include "toolkit/tekstit.h"

#include "toolkit/access.h"
#include "toolkit/contrast.h"
#include "toolkit/guard.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIconEngine>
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

// One size of an entry: its file and the size it is given for until it has
// been read, then the picture it held (null when it did not read).
struct ImageList::Pictures {
    struct Size {
        QString file;
        // Until it is read: the size it is given for, in device pixels, and
        // the device pixels a pixel it is drawn at (the reader's own, from
        // the "@2x" of a file's name, once read).
        QSize given;
        qreal scale = 1;
        bool silver = false; // silver is its transparent colour
        bool there = false;  // the file was there when last looked for
        bool read = false;
        QImage image;
        // An icon of this picture alone, which draws it (made smaller, in a
        // mode of the style's) just as an icon of every size drawing it does.
        QIcon drawn;
    };
    std::vector<Size> sizes; // the picture, twice its size, a button's two

    void addFile(const QString& file, int size, qreal scale, bool silver)
    {
        Size s;
        s.file = file;
        s.given = QSize(size, size) * scale;
        s.scale = scale;
        s.silver = silver;
        sizes.push_back(std::move(s));
    }

    static void give(Size& s, const QImage& image)
    {
        s.read = true;
        s.image = image;
        if (!image.isNull()) {
            s.given = image.size();
            s.scale = image.devicePixelRatio();
            s.drawn = QIcon(QPixmap::fromImage(image));
        }
    }

    static void read(Size& s)
    {
        if (s.read)
            return;
        const QImage image = readImageFile(s.file);
        give(s, s.silver ? withSilverTransparent(image) : image.convertToFormat(keptFormat));
    }

    // Whether it may be drawn: read, not empty; or a file that is there
    // (one that is not is known not to read without reading it; one seen
    // there once is not looked for again until it is read).
    static bool shows(Size& s)
    {
        if (!s.read && !s.there) {
            s.there = QFile::exists(s.file);
            if (!s.there)
                give(s, QImage());
        }
        return !s.read || !s.image.isNull();
    }

    // The size that Qt's icon of all the sizes draws for size (in device
    // pixels) at scale, made as Qt makes it, two at a time in the order
    // given: of two of another scale, the one nearer to it; of two of one
    // scale, the smaller when both are at least as large as asked, else the
    // larger. Nothing is read.
    Size* chosen(const QSize& size, qreal scale)
    {
        const auto area = [](const QSize& s) { return s.width() * s.height(); };
        Size* best = nullptr;
        for (Size& s : sizes) {
            if (!shows(s))
                continue;
            if (!best) {
                best = &s;
            } else if (s.scale != best->scale) {
                if (qAbs(s.scale - scale) < qAbs(best->scale - scale))
                    best = &s;
            } else {
                const int a = area(s.given);
                const int b = area(best->given);
                const int wanted = area(size);
                if ((qMin(a, b) >= wanted ? qMin(a, b) : qMax(a, b)) == a)
                    best = &s;
            }
        }
        return best;
    }

    // The same, read: one that does not read, or is of another size or
    // scale than it was given for, makes the choice again without it or as
    // it is.
    Size* drawnFor(const QSize& size, qreal scale)
    {
        for (;;) {
            Size* s = chosen(size, scale);
            if (!s || s->read)
                return s;
            read(*s);
        }
    }
};

namespace
{

// The icon of an image list's entry (see ImageList).
class PicturesIconEngine : public QIconEngine
{
public:
    explicit PicturesIconEngine(std::shared_ptr<ImageList::Pictures> pictures) : m_pictures(std::move(pictures)) {}

    QIconEngine* clone() const override { return new PicturesIconEngine(m_pictures); }
    QString key() const override { return QStringLiteral("viikkari.pictures"); }

    bool isNull() override
    {
        return std::none_of(m_pictures->sizes.begin(), m_pictures->sizes.end(), ImageList::Pictures::shows);
    }

    // Every size is a picture of the normal mode and the off state: the
    // others are made of them.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (ImageList::Pictures::Size& s : m_pictures->sizes) {
            if (ImageList::Pictures::shows(s) && !s.given.isEmpty())
                sizes << s.given;
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // In pixels: of the pictures of one device pixel a pixel where
        // there are such.
        const ImageList::Pictures::Size* s = m_pictures->chosen(size, 1.0);
        if (!s)
            return QSize();
        QSize actual = s->given;
        if (!actual.isNull() && (actual.width() > size.width() || actual.height() > size.height()))
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const ImageList::Pictures::Size* s = m_pictures->drawnFor(size, scale);
        return s ? s->drawn.pixmap(size, 1.0, mode, state) : QPixmap();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

private:
    std::shared_ptr<ImageList::Pictures> m_pictures;
};

} // namespace

ImageList::Entry& ImageList::added(const QString& key)
{
    if (!key.isEmpty()) {
        for (const Entry& e : m_entries) {
            if (e.key == key)
                fail(errKeyNotUnique, key);
        }
    }
    Entry e;
    e.key = key;
    e.pictures = std::make_shared<Pictures>();
    // Made now, as it reads nothing until drawn.
    e.icon = QIcon(new PicturesIconEngine(e.pictures));
    m_entries.append(e);
    return m_entries.last();
}

void ImageList::add(const QString& key, const QImage& picture, const QImage& picture2x)
{
    Pictures& p = *added(key).pictures;
    p.sizes.resize(picture2x.isNull() ? 1 : 2);
    p.give(p.sizes[0], withSilverTransparent(picture));
    if (!picture2x.isNull())
        p.give(p.sizes[1], withSilverTransparent(picture2x));
}

void ImageList::addFiles(const QString& key, const QString& file, const QString& file2x)
{
    Pictures& p = *added(key).pictures;
    p.addFile(file, pictureSize, 1, true);
    if (!file2x.isEmpty())
        p.addFile(file2x, pictureSize, 2, true);
}

void ImageList::addLargeFiles(const QString& key, const QString& file, const QString& file2x)
{
    for (Entry& e : m_entries) {
        if (e.key == key && !key.isEmpty()) {
            const int size = Toolbar::iconSize;
            e.pictures->addFile(file, size, 1, false);
            if (!file2x.isEmpty())
                e.pictures->addFile(file2x, size, 2, false);
            return;
        }
    }
    fail(errElementNotFound, key);
}

const ImageList::Entry& ImageList::entry(int index) const
{
    if (index < 1 || index > count())
        fail(errIndexOutOfBounds, QString::number(index));
    return m_entries.at(index - 1);
}

const ImageList::Entry& ImageList::entry(const QString& key) const
{
    if (!key.isEmpty()) {
        for (const Entry& e : m_entries) {
            if (e.key == key)
                return e;
        }
    }
    fail(errElementNotFound, key);
}

namespace
{

QImage pictureOf(ImageList::Pictures& p)
{
    if (p.sizes.empty())
        return QImage();
    p.read(p.sizes.front());
    return p.sizes.front().image;
}

} // namespace

QIcon ImageList::icon(int index) const
{
    return entry(index).icon;
}

QIcon ImageList::icon(const QString& key) const
{
    return entry(key).icon;
}

QImage ImageList::picture(int index) const
{
    return pictureOf(*entry(index).pictures);
}

QImage ImageList::picture(const QString& key) const
{
    return pictureOf(*entry(key).pictures);
}

QString ImageList::key(int index) const
{
    return entry(index).key;
}

QList<QSize> ImageList::sizesRead(const QString& key) const
{
    QList<QSize> read;
    for (const Pictures::Size& s : entry(key).pictures->sizes) {
        if (s.read && !s.image.isNull())
            read << s.given;
    }
    return read;
}

} // namespace toolkit
