// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/toolbar.h"

#include "toolkit/toolkiterror.h"
#include "toolkit/guard.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QResizeEvent>

#include "toolkit/picture.h"

namespace toolkit {

// ---- ToolbarButton --------------------------------------------------------

ToolbarButton::ToolbarButton(Toolbar* toolbar, int index, const QString& key, bool separator)
    : QToolButton(toolbar), m_index(index), m_key(key), m_separator(separator)
{
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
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
    setChecked(value == 1);
}

void ToolbarButton::nextCheckState()
{
    // A click leaves the value as it is: only setValue changes it.
}

void ToolbarButton::paintEvent(QPaintEvent* event)
{
    if (m_separator)
        return; // a gap
    QToolButton::paintEvent(event);
}

// ---- Toolbar --------------------------------------------------------------

Toolbar::Toolbar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

ToolbarButton* Toolbar::append(const QString& key, bool separator)
{
    auto* button = new ToolbarButton(this, count() + 1, key, separator);
    m_buttons.append(button);
    if (!separator) {
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            guard([&] { emit buttonClick(button); });
        });
    }
    arrange();
    button->show();
    return button;
}

ToolbarButton* Toolbar::addButton(const QString& key, const QString& tooltip, const QIcon& icon)
{
    if (key.isEmpty())
        fail(errInvalidCall, QStringLiteral("tyhjä avain"));
    for (const ToolbarButton* b : m_buttons) {
        if (b->key() == key)
            fail(errKeyNotUnique, key);
    }
    ToolbarButton* button = append(key, false);
    button->setIcon(icon);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip.isEmpty() ? key : tooltip);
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
}

// ---- ImageList ------------------------------------------------------------

namespace {

QImage withSilverTransparent(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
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

QImage emptyPicture()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void ImageList::add(const QString& key, const QImage& picture)
{
    if (!key.isEmpty()) {
        for (const Entry& e : m_entries) {
            if (e.key == key)
                fail(errKeyNotUnique, key);
        }
    }
    m_entries.append(Entry{key, withSilverTransparent(picture)});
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

QIcon ImageList::icon(int index) const
{
    return QIcon(QPixmap::fromImage(entry(index).picture));
}

QIcon ImageList::icon(const QString& key) const
{
    return QIcon(QPixmap::fromImage(entry(key).picture));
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

// ---- loading an image list ------------------------------------------------

namespace {

QImage findPicture(const QDir& dir, int number, const QString& key, const QString& fileName)
{
    QStringList candidates;
    if (!fileName.isEmpty())
        candidates << fileName;
    if (!key.isEmpty())
        candidates << key + QStringLiteral(".bmp");
    else
        candidates << QStringLiteral("blank%1.bmp").arg(number);
    // "NN-<key>.bmp"; for a picture without a key, any name after the number.
    const QRegularExpression numbered(
        QStringLiteral("^0*%1(-%2)?\\.bmp$").arg(number).arg(key.isEmpty() ? QStringLiteral(".*") : QRegularExpression::escape(key)),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (numbered.match(name).hasMatch())
            candidates << name;
    }
    for (const QString& name : candidates) {
        const QString path = dir.filePath(name);
        if (!QFile::exists(path))
            continue;
        try {
            return loadPicture(path);
        } catch (const store::Error&) {
            // a damaged picture is as good as a missing one
        }
    }
    return emptyPicture();
}

} // namespace

ImageList imageListFromKeys(const QStringList& keys, const QString& folder)
{
    const QDir dir(folder);
    ImageList list;
    int number = 0;
    for (const QString& key : keys)
        list.add(key, findPicture(dir, ++number, key, QString()));
    return list;
}

ImageList loadImageList(const QString& orderFile, const QString& folder)
{
    QFile file(orderFile);
    if (!file.exists())
        fail(errFileNotFound, QDir::toNativeSeparators(orderFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(errFileAccess, QDir::toNativeSeparators(orderFile));

    static const QRegularExpression fileLine(QStringLiteral("^\\d+-(.*)\\.bmp$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numberedLine(QStringLiteral("^\\d+(?:\\s+(.*))?$"));
    const QDir dir(folder);
    ImageList list;
    int number = 0;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QString line : lines) {
        line = line.trimmed();
        ++number;
        QString key;
        QString fileName;
        if (const auto m = fileLine.match(line); m.hasMatch()) {
            key = m.captured(1);
            fileName = line;
        } else if (const auto n = numberedLine.match(line); n.hasMatch()) {
            key = n.captured(1).trimmed();
        } else {
            key = line;
        }
        list.add(key, findPicture(dir, number, key, fileName));
    }
    return list;
}

} // namespace toolkit
