// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/picture.h"
#include "toolkit/tekstit.h"

#include "toolkit/toolkiterror.h"

#include <QApplication>
#include <QBackingStore>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace toolkit
{

namespace
{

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
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d.at(at))) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d.at(at + 1))) << 8);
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
        badPicture(path, toolkit::Tekstit::tr("tiedostoa ei voi lukea"));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        badPicture(path, toolkit::Tekstit::tr("ei tavallinen tiedosto"));
    if (st.st_size > maxPictureBytes)
        badPicture(path, toolkit::Tekstit::tr("kuva on liian suuri"));
    QByteArray data;
    data.resize(static_cast<qsizetype>(st.st_size) + 1); // one more tells a file that grew
    qsizetype got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            badPicture(path, toolkit::Tekstit::tr("tiedostoa ei voi lukea"));
        if (n == 0)
            break;
        got += n;
    }
    if (got > st.st_size)
        badPicture(path, toolkit::Tekstit::tr("tiedosto muuttui kesken lukemisen"));
    data.truncate(got);
    return data;
}

// The picture on device in format, read by that format's reader alone (see
// readImageFile).
QImage readImage(QIODevice* device, const QByteArray& format)
{
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage readImageFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QImage();
    return readImage(&f, QFileInfo(file).suffix().toLower().toLatin1());
}

namespace
{

// The icon of iconFromFile: its one picture read at the first draw.
class FileIconEngine : public QIconEngine
{
public:
    FileIconEngine(const QString& file, const QSize& size) : m_file(file), m_size(size) {}

    QIconEngine* clone() const override { return new FileIconEngine(*this); }
    QString key() const override { return QStringLiteral("viikkari.file"); }
    bool isNull() override { return m_read ? m_picture.isNull() : !QFile::exists(m_file); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_size}; }

    // Its own size, or made smaller to fit, keeping its proportions.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (m_size.width() <= size.width() && m_size.height() <= size.height())
            return m_size;
        return m_size.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!m_read) {
            m_read = true;
            m_picture = readImageFile(m_file);
        }
        const QSize at = actualSize(size, mode, state);
        if (m_picture.isNull() || at.isEmpty())
            return QPixmap();
        QPixmap pm = QPixmap::fromImage(m_picture.size() == at ? m_picture : scaledSmoothly(m_picture, at));
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        if (pm.isNull())
            return;
        pm.setDevicePixelRatio(ratio);
        const QSizeF drawn = pm.deviceIndependentSize();
        painter->drawPixmap(
            QPointF(rect.x() + (rect.width() - drawn.width()) / 2, rect.y() + (rect.height() - drawn.height()) / 2),
            pm);
    }

private:
    QString m_file;
    QSize m_size;
    bool m_read = false;
    QImage m_picture;
};

} // namespace

QIcon iconFromFile(const QString& file, const QSize& size)
{
    return QIcon(new FileIconEngine(file, size));
}

namespace
{

// A file's bytes, as far as telling one picture file from another goes.
struct Bytes {
    qsizetype size = -1;
    std::size_t hash = 0;
    bool operator==(const Bytes&) const = default;
};

// With shown given (the bytes of the picture already on screen, or size -1),
// a file of the same bytes is not decoded: a null picture comes back. shown
// then holds the file's bytes.
QImage load(const QString& path, bool ahead, Bytes* shown = nullptr)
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
        badPicture(path, toolkit::Tekstit::tr("ei BMP- eikä GIF-kuva"));
    }
    if (!complete)
        badPicture(path, toolkit::Tekstit::tr("kuva on vajaa"));

    // A picture loaded ahead skips the decoding of the next load of the same
    // file, known by its bytes' size and hash, which takes it: nothing stays
    // decoded behind the caller's back. Pictures may be loaded in any
    // thread: one that finds the same file being decoded by another waits
    // for that picture instead of decoding it again.
    struct Loaded {
        QString path;
        qsizetype size = -1;
        std::size_t hash = 0;
        QImage image;
    };
    static std::mutex lock;
    static std::condition_variable decoded;
    static Loaded loaded;
    static QSet<QString> decoding;
    const std::size_t hash = qHash(QByteArrayView(data), 0x5eedu);
    std::unique_lock<std::mutex> held(lock);
    decoded.wait(held, [&] { return !decoding.contains(path); });
    if (shown) {
        const Bytes read{data.size(), hash};
        const bool same = *shown == read;
        *shown = read;
        if (same) {
            // On screen already: a picture of it loaded ahead is not wanted.
            if (loaded.path == path && loaded.size == read.size && loaded.hash == read.hash)
                loaded = Loaded{};
            return QImage();
        }
    }
    if (loaded.path == path && loaded.size == data.size() && loaded.hash == hash) {
        QImage taken = loaded.image;
        if (!ahead)
            loaded = Loaded{};
        return taken;
    }
    decoding.insert(path);
    held.unlock();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = readImage(&buffer, format);
    const bool ok = !image.isNull();
    held.lock();
    decoding.remove(path);
    if (ok && ahead)
        loaded = Loaded{path, data.size(), hash, image};
    held.unlock();
    decoded.notify_all();
    if (!ok)
        badPicture(path, toolkit::Tekstit::tr("kuva on vioittunut"));
    return image;
}

} // namespace

QImage loadPicture(const QString& path)
{
    return load(path, false);
}

void preloadPicture(const QString& path)
{
    load(path, true);
}

namespace
{

// How the pixels of one line of the source make each pixel of a line of the
// scaled picture: for each target pixel the first source pixel and its
// weights, in fractions of 1 << bits that sum to one.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<std::uint32_t> weights; // count[i] weights for target pixel i, one after the other
};

Taps tapsFor(int from, int to, int bits)
{
    Taps t;
    t.first.resize(to);
    t.count.resize(to);
    t.offset.resize(to);
    const double scale = static_cast<double>(to) / from;
    // Enlarging: linear between the two nearest pixels. Making smaller: a
    // tent as wide as the source pixels that make one, so that each counts.
    const double support = scale >= 1 ? 1.0 : 1.0 / scale;
    std::vector<double> w;
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) / scale;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(from - 1, static_cast<int>(std::ceil(centre + support)));
        w.clear();
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double d = std::abs(j + 0.5 - centre) / support;
            const double v = d < 1 ? 1 - d : 0;
            w.push_back(v);
            sum += v;
        }
        int a = 0;
        int b = static_cast<int>(w.size()) - 1;
        if (sum <= 0) { // a support of a pixel or more always finds one
            w.assign(1, 1.0);
            sum = 1;
            a = b = 0;
        }
        // The zero weights at both ends are left out.
        while (a < b && w[a] == 0)
            ++a;
        while (b > a && w[b] == 0)
            --b;
        t.first[i] = lo + a;
        t.count[i] = b - a + 1;
        t.offset[i] = static_cast<int>(t.weights.size());
        int given = 0;
        for (int k = a; k <= b; ++k) {
            const int q = static_cast<int>(std::lround(w[k] / sum * (1 << bits)));
            t.weights.push_back(static_cast<std::uint32_t>(q));
            given += q;
        }
        // The rounding's remainder goes to the heaviest weight: the weights
        // sum exactly to one, so a plain colour stays that colour.
        auto heaviest = std::max_element(t.weights.begin() + t.offset[i], t.weights.end());
        *heaviest = static_cast<std::uint32_t>(static_cast<int>(*heaviest) + (1 << bits) - given);
    }
    return t;
}

// Two weights (enlarging, or a change of a few pixels): in 256ths, which let
// two channels of a pixel be weighed in one 32-bit multiplication (alpha
// with green, red with blue), each in 16 bits of its own that a weighted
// average of 8-bit values cannot overflow. More weights (making smaller):
// in 16384ths, channel by channel, since 256ths of many pixels are too coarse.
constexpr int pairBits = 8;
constexpr int manyBits = 14;
constexpr std::uint32_t lanes = 0x00ff00ffu;
constexpr std::uint32_t half = 0x00800080u; // rounding, in both lanes

inline std::uint32_t pair(std::uint32_t a, std::uint32_t b, std::uint32_t wa, std::uint32_t wb)
{
    const std::uint32_t rb = (a & lanes) * wa + (b & lanes) * wb;
    const std::uint32_t ag = ((a >> 8) & lanes) * wa + ((b >> 8) & lanes) * wb;
    return (((rb + half) >> pairBits) & lanes) | ((((ag + half) >> pairBits) & lanes) << 8);
}

struct Sum {
    std::uint32_t a = 0, r = 0, g = 0, b = 0;
    void add(std::uint32_t v, std::uint32_t w)
    {
        a += (v >> 24) * w;
        r += ((v >> 16) & 0xff) * w;
        g += ((v >> 8) & 0xff) * w;
        b += (v & 0xff) * w;
    }
    std::uint32_t pixel() const
    {
        const auto c = [](std::uint32_t v) {
            return std::min<std::uint32_t>((v + (1u << (manyBits - 1))) >> manyBits, 255);
        };
        return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
    }
};

// Columns x0 .. x0 + dw - 1 of one source line scaled across.
void scaleLineAcross(const std::uint32_t* line, std::uint32_t* out, int x0, int dw, const Taps& across,
                     const Taps& acrossPairs)
{
    for (int i = 0; i < dw; ++i) {
        const int x = x0 + i;
        const std::uint32_t* p = line + across.first[x];
        if (across.count[x] == 1) {
            out[i] = p[0];
        } else if (across.count[x] == 2) {
            const std::uint32_t* w = acrossPairs.weights.data() + acrossPairs.offset[x];
            out[i] = pair(p[0], p[1], w[0], w[1]);
        } else {
            const std::uint32_t* w = across.weights.data() + across.offset[x];
            Sum sum;
            for (int k = 0; k < across.count[x]; ++k)
                sum.add(p[k], w[k]);
            out[i] = sum.pixel();
        }
    }
}

// Target line y made from the source lines it needs, each already scaled
// across (scaledLine(sy)); sums is room for a line of many taps.
template <typename ScaledLine>
void scaleLineDown(ScaledLine&& scaledLine, int y, std::uint32_t* out, int dw, const Taps& down, const Taps& downPairs,
                   std::vector<Sum>& sums)
{
    const int first = down.first[y];
    if (down.count[y] == 1) {
        const std::uint32_t* in = scaledLine(first);
        std::copy(in, in + dw, out);
    } else if (down.count[y] == 2) {
        const std::uint32_t* a = scaledLine(first);
        const std::uint32_t* b = scaledLine(first + 1);
        const std::uint32_t wa = downPairs.weights[downPairs.offset[y]];
        const std::uint32_t wb = downPairs.weights[downPairs.offset[y] + 1];
        for (int x = 0; x < dw; ++x)
            out[x] = pair(a[x], b[x], wa, wb);
    } else {
        sums.assign(dw, Sum{});
        const std::uint32_t* w = down.weights.data() + down.offset[y];
        for (int k = 0; k < down.count[y]; ++k) {
            const std::uint32_t* in = scaledLine(first + k);
            for (int x = 0; x < dw; ++x)
                sums[x].add(in[x], w[k]);
        }
        for (int x = 0; x < dw; ++x)
            out[x] = sums[x].pixel();
    }
}

// A picture scaled to one size, made a rectangle of the target at a time.
// Every target pixel has its own taps, so a rectangle is exactly that part
// of the whole scaled picture. With packed, an opaque picture is made in
// three bytes a pixel (RGB888), each line packed as it is made, so that no
// four-byte copy is ever held beside it.
class Scaler
{
public:
    Scaler(const QImage& picture, const QSize& size, bool packed) : m_size(size)
    {
        if (picture.isNull() || size.isEmpty())
            return;
        // Premultiplied, so that a transparent pixel lends no colour to its
        // neighbours; an opaque picture stays as it is.
        const bool alpha = picture.hasAlphaChannel();
        m_format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        m_src = picture.format() == m_format ? picture : picture.convertToFormat(m_format);
        m_packed = packed && !alpha;
        if (m_src.size() == size)
            return;
        m_across = tapsFor(m_src.width(), size.width(), manyBits);
        m_acrossPairs = tapsFor(m_src.width(), size.width(), pairBits);
        m_down = tapsFor(m_src.height(), size.height(), manyBits);
        m_downPairs = tapsFor(m_src.height(), size.height(), pairBits);
    }

    bool isNull() const { return m_src.isNull(); }
    bool transparent() const { return m_format == QImage::Format_ARGB32_Premultiplied; }

    // The part r of the scaled picture (r lies inside its size).
    QImage part(const QRect& r) const
    {
        if (m_src.isNull() || r.isEmpty())
            return QImage();
        if (m_src.size() == m_size) {
            const QImage piece = r.size() == m_size ? m_src : m_src.copy(r);
            return m_packed ? piece.convertToFormat(QImage::Format_RGB888) : piece;
        }
        const int dw = r.width();
        QImage dst(r.size(), m_packed ? QImage::Format_RGB888 : m_format);
        if (dst.isNull())
            return QImage();
        // First across, each source line to the part's columns; then down.
        // Only the source lines that the target line being made needs are
        // kept scaled across, each in the slot of its number: the lines of
        // one target line are consecutive and move down with it.
        int kept = 1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            kept = std::max(kept, m_down.count[y]);
        std::vector<std::uint32_t> wide(static_cast<std::size_t>(dw) * kept);
        std::vector<int> slotOf(kept, -1); // the source line in each slot
        const auto scaledLine = [&](int sy) -> const std::uint32_t* {
            const int slot = sy % kept;
            std::uint32_t* out = wide.data() + static_cast<std::size_t>(slot) * dw;
            if (slotOf[slot] == sy)
                return out;
            slotOf[slot] = sy;
            scaleLineAcross(reinterpret_cast<const std::uint32_t*>(m_src.constScanLine(sy)), out, r.left(), dw,
                            m_across, m_acrossPairs);
            return out;
        };
        std::vector<Sum> sums;
        std::vector<std::uint32_t> line(m_packed ? dw : 0);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            if (!m_packed) {
                scaleLineDown(scaledLine, y, reinterpret_cast<std::uint32_t*>(dst.scanLine(y - r.top())), dw, m_down,
                              m_downPairs, sums);
                continue;
            }
            scaleLineDown(scaledLine, y, line.data(), dw, m_down, m_downPairs, sums);
            uchar* out = dst.scanLine(y - r.top());
            for (const std::uint32_t v : line) {
                *out++ = static_cast<uchar>(v >> 16);
                *out++ = static_cast<uchar>(v >> 8);
                *out++ = static_cast<uchar>(v);
            }
        }
        dst.setDotsPerMeterX(m_src.dotsPerMeterX());
        dst.setDotsPerMeterY(m_src.dotsPerMeterY());
        return dst;
    }

private:
    QSize m_size;
    QImage m_src;
    QImage::Format m_format = QImage::Format_RGB32;
    bool m_packed = false;
    Taps m_across, m_acrossPairs, m_down, m_downPairs;
};

} // namespace

QImage scaledSmoothly(const QImage& picture, const QSize& size)
{
    return Scaler(picture, size, false).part(QRect(QPoint(0, 0), size));
}

QImage scaledSmoothlyPacked(const QImage& picture, const QSize& size)
{
    return Scaler(picture, size, true).part(QRect(QPoint(0, 0), size));
}

QImage scaledSmoothlyPacked(const QImage& picture, const QSize& size, const QRect& part)
{
    return Scaler(picture, size, true).part(part & QRect(QPoint(0, 0), size));
}

namespace
{

// The device pixels that a rectangle of the control touches.
QRect devicePixels(const QRect& r, qreal ratio)
{
    if (ratio == 1.0)
        return r;
    const int left = static_cast<int>(std::floor(r.left() * ratio));
    const int top = static_cast<int>(std::floor(r.top() * ratio));
    const int right = static_cast<int>(std::ceil((r.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

// The device pixels of a picture of size that region touches.
QRegion devicePixels(const QRegion& region, qreal ratio, const QSize& size)
{
    QRegion pixels;
    if (ratio == 1.0) {
        pixels = region;
    } else {
        for (const QRect& r : region)
            pixels += devicePixels(r, ratio);
    }
    return pixels & QRect(QPoint(0, 0), size);
}

// Beyond so many pieces, the picture is made anew for what is asked: a
// paint copies from each piece that meets it.
constexpr std::size_t mostPieces = 64;

} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::setPicture(const QImage& picture, const QString& file)
{
    m_picture = picture;
    m_file = file;
    m_fileSize = -1;
    m_fileHash = 0;
    m_shown = QPixmap();
    forget();
    scaleAhead();
    update();
}

void ImageControl::forget()
{
    m_pieces.clear();
    m_kept = QRegion();
    m_scaledSize = QSize();
}

qsizetype ImageControl::keptBytes() const
{
    qsizetype sum = qsizetype(m_shown.width()) * m_shown.height() * (m_shown.depth() / 8);
    for (const Piece& piece : m_pieces)
        sum += piece.pixels.sizeInBytes();
    return sum;
}

void ImageControl::scaleAhead()
{
    if (m_ahead.valid())
        m_ahead.get(); // a picture before it: nobody will want that one
    // Only while a first paint is coming: a window that will never be drawn
    // (shown only to be checked) has nothing to gain.
    if (m_painted || !m_stretch || m_picture.isNull() || !isVisible() ||
        window()->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    const QSize pixels = pixelSize();
    if (pixels.isEmpty() || pixels == m_picture.size())
        return;
    // Only what can be seen now; what a first paint asks beyond it is made
    // then.
    const qreal ratio = devicePixelRatioF();
    const QRegion seen = devicePixels(visibleRegion(), ratio, pixels);
    if (seen.isEmpty())
        return;
    m_aheadSize = pixels;
    m_aheadRatio = ratio;
    m_ahead = std::async(std::launch::async, [picture = m_picture, pixels, seen] {
        const Scaler scaler(picture, pixels, true);
        std::vector<Piece> made;
        for (const QRect& r : seen)
            made.push_back(Piece{r, scaler.part(r)});
        return made;
    });
}

void ImageControl::takeScaledAhead()
{
    if (!m_ahead.valid())
        return;
    std::vector<Piece> made = m_ahead.get();
    if (m_aheadSize != pixelSize() || m_aheadRatio != devicePixelRatioF() ||
        (!m_scaledSize.isEmpty() && m_scaledSize != m_aheadSize))
        return;
    m_scaledSize = m_aheadSize;
    m_scaledRatio = m_aheadRatio;
    for (Piece& piece : made) {
        if (piece.pixels.isNull() || m_kept.intersects(piece.at))
            continue;
        m_kept += piece.at;
        m_pieces.push_back(std::move(piece));
    }
}

void ImageControl::keep(const QRegion& region, qreal ratio)
{
    if (m_scaledSize.isEmpty()) {
        m_scaledSize = pixelSize();
        m_scaledRatio = ratio;
    }
    const QRegion asked = devicePixels(region, ratio, m_scaledSize);
    QRegion missing = asked - m_kept;
    if (missing.isEmpty())
        return;
    // When its file cannot be read now, from the picture as shown so far:
    // the parts never kept stay clear.
    readAgain();
    const Scaler scaler(m_picture, m_scaledSize, true);
    if (scaler.isNull())
        return;
    if (m_pieces.size() + static_cast<std::size_t>(missing.rectCount()) > mostPieces) {
        m_pieces.clear();
        m_kept = QRegion();
        missing = asked;
    }
    for (const QRect& r : missing) {
        QImage pixels = scaler.part(r);
        if (pixels.isNull())
            continue; // out of memory: that part stays undrawn
        m_pieces.push_back(Piece{r, std::move(pixels)});
        m_kept += r;
    }
}

QImage ImageControl::shownImage() const
{
    if (!m_shown.isNull())
        return m_shown.toImage();
    if (m_scaledSize.isEmpty())
        return QImage();
    const bool whole = m_kept == QRegion(QRect(QPoint(0, 0), m_scaledSize));
    const bool opaque =
        std::none_of(m_pieces.begin(), m_pieces.end(), [](const Piece& p) { return p.pixels.hasAlphaChannel(); });
    QImage image(m_scaledSize, whole && opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Piece& piece : m_pieces)
        painter.drawImage(piece.at.topLeft(), piece.pixels);
    return image;
}

void ImageControl::showFile(const QString& file)
{
    Bytes bytes;
    if (file == m_file && (!m_shown.isNull() || !m_scaledSize.isEmpty() || !m_picture.isNull()))
        bytes = Bytes{m_fileSize, m_fileHash};
    const QImage picture = load(file, false, &bytes);
    if (picture.isNull())
        return; // the picture shown
    setPicture(picture, file);
    m_fileSize = bytes.size;
    m_fileHash = bytes.hash;
}

QImage ImageControl::picture() const
{
    if (!m_picture.isNull() || m_file.isEmpty())
        return m_picture;
    try {
        return loadPicture(m_file);
    } catch (const std::exception&) {
        return shownImage();
    }
}

void ImageControl::setStretch(bool stretch)
{
    m_stretch = stretch;
    m_shown = QPixmap();
    forget();
    scaleAhead();
    update();
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_stretch && !m_scaledSize.isEmpty() && m_scaledSize != pixelSize())
        rescale();
}

QSize ImageControl::pixelSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void ImageControl::readAgain()
{
    if (!m_picture.isNull() || m_file.isEmpty())
        return;
    try {
        Bytes bytes;
        m_picture = load(m_file, false, &bytes);
        m_fileSize = bytes.size;
        m_fileHash = bytes.hash;
    } catch (const std::exception&) {
        m_picture = shownImage();
    }
}

void ImageControl::rescale()
{
    // When its file cannot be read now, the picture shown so far is
    // stretched.
    readAgain();
    m_shown = QPixmap();
    forget();
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    // Scaled for the control's size in device pixels, then only copied:
    // repaints after an edit or a switch cost a copy of the part shown.
    const qreal ratio = devicePixelRatioF();
    if (m_stretch && !m_scaledSize.isEmpty() && (m_scaledRatio != ratio || m_scaledSize != pixelSize()))
        rescale();
    m_painted = true;
    // On screen, what opaque controls above it cover (the grid's cells,
    // inside the grid's frame) is painted over by them in the same frame:
    // only the rest is drawn and kept. Rendered elsewhere (a grab of the
    // control alone), the controls above may not be drawn over it.
    QBackingStore* store = window()->backingStore();
    const bool onScreen = isVisible() && store && redirected(nullptr) == store->paintDevice();
    const QRegion region = onScreen ? event->region() & visibleRegion() : event->region();
    if (m_stretch) {
        takeScaledAhead();
        if (m_picture.isNull() && m_file.isEmpty())
            return;
        keep(region, ratio);
    } else if (m_shown.isNull()) {
        takeScaledAhead();
        if (m_picture.isNull())
            return;
        m_shown = QPixmap::fromImage(m_picture);
    }
    // Drawn from now on: the decoded picture goes while its file can give it
    // again.
    if (!m_file.isEmpty())
        m_picture = QImage();
    QPainter painter(this);
    // One rectangle of the region at a time, each its own clip: under a clip
    // of many rectangles (what the controls above leave showing) the painter
    // fills line by line through Qt's thread pool; inside one rectangle it
    // copies the pixels as they are. A picture in three bytes a pixel is
    // copied through the painter's general path, which hands a draw of 96
    // lines or more to that pool too: it goes in bands of fewer lines.
    constexpr int band = 64; // device lines
    for (const QRect& r : region) {
        painter.setClipRect(r);
        if (!m_stretch) {
            if (!m_shown.isNull())
                painter.drawPixmap(QPoint(0, 0), m_shown);
            continue;
        }
        const QRect d = devicePixels(r, ratio);
        for (const Piece& p : m_pieces) {
            const QRect piece = p.at & d;
            for (int top = piece.top(); top <= piece.bottom(); top += band) {
                const QRect part(piece.left(), top, piece.width(), std::min(band, piece.bottom() + 1 - top));
                const QRect source = part.translated(-p.at.topLeft());
                if (ratio == 1.0)
                    painter.drawImage(part.topLeft(), p.pixels, source);
                else
                    painter.drawImage(QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio), p.pixels,
                                      QRectF(source));
            }
        }
    }
}

} // namespace toolkit
