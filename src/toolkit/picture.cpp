// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/picture.h"

#include "toolkit/toolkiterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSet>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

namespace {

[[noreturn]] void badPicture(const QString& path, const QString& why)
{
    fail(errBadPicture, why + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

std::uint32_t le32(const QByteArray& d, qsizetype at)
{
    const auto b = [&](qsizetype i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(d.at(at + i))); };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

std::uint32_t le16(const QByteArray& d, qsizetype at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d.at(at)))
           | (static_cast<std::uint32_t>(static_cast<unsigned char>(d.at(at + 1))) << 8);
}

// An uncompressed BMP must hold every row that its header announces; Qt's
// reader would show a cut-short file with the missing rows left blank.
bool bmpComplete(const QByteArray& d)
{
    if (d.size() < 26)
        return false;
    const std::uint32_t offBits = le32(d, 10);
    const std::uint32_t headerSize = le32(d, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = le16(d, 18);
        height = le16(d, 20);
        bitCount = le16(d, 24);
    } else if (headerSize >= 40 && d.size() >= 54) {
        width = static_cast<std::int32_t>(le32(d, 18));
        height = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(le32(d, 22))));
        bitCount = le16(d, 28);
        compression = le32(d, 30);
    } else {
        return false;
    }
    if (compression != 0 && compression != 3) // run-length data: the reader checks it
        return offBits < static_cast<std::uint64_t>(d.size());
    const std::int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    return static_cast<std::int64_t>(offBits) + rowBytes * height <= d.size();
}

// Walks the blocks of a GIF: a file cut short ends inside a block.
bool gifComplete(const QByteArray& d)
{
    const qsizetype n = d.size();
    qsizetype at = 13;
    if (n < at)
        return false;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(d.at(i)); };
    const auto colourTable = [](unsigned char packed) -> qsizetype {
        return (packed & 0x80) ? 3 * (qsizetype(1) << ((packed & 7) + 1)) : 0;
    };
    at += colourTable(byte(10));
    const auto skipSubBlocks = [&]() {
        while (at < n) {
            const unsigned char size = byte(at++);
            if (size == 0)
                return true;
            at += size;
        }
        return false;
    };
    bool image = false;
    while (at < n) {
        const unsigned char kind = byte(at++);
        if (kind == 0x3B)
            return image;
        if (kind == 0x21) {
            if (at >= n)
                return false;
            ++at; // label
            if (!skipSubBlocks())
                return false;
        } else if (kind == 0x2C) {
            if (at + 9 > n)
                return false;
            const unsigned char packed = byte(at + 8);
            at += 9 + colourTable(packed);
            ++at; // LZW minimum code size
            if (at > n || !skipSubBlocks())
                return false;
            image = true;
        } else {
            return false;
        }
    }
    return image; // no trailer after complete blocks
}

// The bytes of a picture file. Only a regular file is read, and that is
// asked of the descriptor that was opened, so a name swapped meanwhile cannot
// slip anything else in; the open does not wait, so a FIFO or a device cannot
// hold the program; and no more than the limit is ever read.
QByteArray readPictureFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            fail(errFileNotFound, QDir::toNativeSeparators(path));
        badPicture(path, QStringLiteral("tiedostoa ei voi lukea"));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        badPicture(path, QStringLiteral("ei tavallinen tiedosto"));
    if (st.st_size > maxPictureBytes)
        badPicture(path, QStringLiteral("kuva on liian suuri"));
    QByteArray data;
    data.resize(static_cast<qsizetype>(st.st_size) + 1); // one more tells a file that grew
    qsizetype got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            badPicture(path, QStringLiteral("tiedostoa ei voi lukea"));
        if (n == 0)
            break;
        got += n;
    }
    if (got > st.st_size)
        badPicture(path, QStringLiteral("tiedosto muuttui kesken lukemisen"));
    data.truncate(got);
    return data;
}

} // namespace

QImage loadPicture(const QString& path)
{
    const QByteArray data = readPictureFile(path);

    const char* format = nullptr;
    bool complete = false;
    if (data.startsWith("BM")) {
        format = "BMP";
        complete = bmpComplete(data);
    } else if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) {
        format = "GIF";
        complete = gifComplete(data);
    } else {
        badPicture(path, QStringLiteral("ei BMP- eikä GIF-kuva"));
    }
    if (!complete)
        badPicture(path, QStringLiteral("kuva on vajaa"));

    // A picture loaded before (the background of a user shown again) skips
    // the decoding: each file's bytes and picture are kept, a handful at
    // most, and the picture is shared with whoever shows it. Pictures may be
    // loaded in any thread: one that finds the same file being decoded by
    // another waits for that picture instead of decoding it again.
    struct Loaded {
        QByteArray data;
        QImage image;
    };
    static std::mutex lock;
    static std::condition_variable decoded;
    static QHash<QString, Loaded> loaded;
    static QSet<QString> decoding;
    std::unique_lock<std::mutex> held(lock);
    decoded.wait(held, [&] { return !decoding.contains(path); });
    const auto it = loaded.constFind(path);
    if (it != loaded.constEnd() && it->data == data)
        return it->image;
    decoding.insert(path);
    held.unlock();
    QImage image;
    const bool ok = image.loadFromData(data, format) && !image.isNull();
    held.lock();
    decoding.remove(path);
    if (ok) {
        if (loaded.size() >= 8)
            loaded.clear();
        loaded.insert(path, Loaded{data, image});
    }
    held.unlock();
    decoded.notify_all();
    if (!ok)
        badPicture(path, QStringLiteral("kuva on vioittunut"));
    return image;
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void ImageControl::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    // Scaled as it is drawn: a scaled copy kept for repaints would cost the
    // window's size in memory once more.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_stretch)
        painter.drawImage(rect(), m_picture);
    else
        painter.drawImage(QPoint(0, 0), m_picture);
}

} // namespace toolkit
