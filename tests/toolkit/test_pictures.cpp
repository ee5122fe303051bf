// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures, the image control, toolbars and image lists.
#include "pooledthreads.h"
#include "suite.h"
#include "watchdog.h"

#include "toolkit/guard.h"
#include "toolkit/picture.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <malloc.h>

#include <sys/stat.h>

using namespace toolkit;
using suite::errorNumber;

namespace
{

const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb green = qRgb(0, 128, 0);
const QRgb yellow = qRgb(255, 255, 0);
const QRgb silver = qRgb(192, 192, 192);

// Writes a GIF of up to four colours. Every pixel is sent as a literal code
// after a clear code, so the codes stay three bits wide: plain, but valid.
QByteArray gif(const QImage& image, const QList<QRgb>& palette)
{
    QByteArray out("GIF89a");
    auto le16 = [&](int v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    le16(image.width());
    le16(image.height());
    out.append(char(0x91)); // global colour table of 4 entries
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(char(0x2C));
    le16(0);
    le16(0);
    le16(image.width());
    le16(image.height());
    out.append(char(0));
    out.append(char(2)); // LZW minimum code size

    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            code(4);
            code(int(palette.indexOf(image.pixel(x, y) | 0xff000000u)));
        }
    }
    code(5);
    if (count > 0)
        data.append(char(bits & 0xff));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

// Colours equal but for the blending of smooth scaling.
bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24 && qAbs(qBlue(a) - qBlue(b)) < 24;
}

// Two by two pixels: red, blue on top; green, yellow below.
QImage quarters()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, red);
    image.setPixel(1, 0, blue);
    image.setPixel(0, 1, green);
    image.setPixel(1, 1, yellow);
    return image;
}

// 640 x 450 pixels, red growing to the right and green downwards: every
// part of it tells where in the picture it came from.
QImage gradient()
{
    QImage image(640, 450, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 639, y * 255 / 449, 90));
    return image;
}

QByteArray bmp(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return data;
}

// Counts the mouse presses that reach it.
class PressCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A real click at the centre of a child, delivered through its window.
void clickThroughWindow(QWidget* child)
{
    QWidget* window = child->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      child->mapTo(window, child->rect().center()));
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class PictureTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { suite::reset(); }

    void loadPicture_data()
    {
        QTest::addColumn<QByteArray>("contents"); // "<none>" for no file at all
        QTest::addColumn<int>("error");
        const QByteArray goodBmp = bmp(quarters());
        const QByteArray goodGif = gif(quarters(), {red, blue, green, yellow});
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            quarters().save(&buffer, "PNG");
        }
        QTest::newRow("BMP") << goodBmp << 0;
        QTest::newRow("GIF") << goodGif << 0;
        QTest::newRow("missing file") << QByteArray("<none>") << 53;
        QTest::newRow("empty file") << QByteArray() << 481;
        QTest::newRow("garbage") << QByteArray("tämä ei ole kuva, vaikka nimi väittää") << 481;
        QTest::newRow("BMP cut short") << goodBmp.left(goodBmp.size() - 6) << 481;
        QTest::newRow("BMP header only") << goodBmp.left(30) << 481;
        QTest::newRow("GIF cut short") << goodGif.left(goodGif.size() - 4) << 481;
        QTest::newRow("GIF without image") << goodGif.left(25) + QByteArray(1, char(0x3B)) << 481;
        QTest::newRow("PNG is not accepted") << png << 481;
    }
    void loadPicture()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pohja.kuva"));
        if (contents != "<none>")
            QVERIFY(suite::writeFile(path, contents));
        QImage image;
        QCOMPARE(errorNumber([&] { image = toolkit::loadPicture(path); }), error);
        if (error == 0) {
            QCOMPARE(image.size(), QSize(2, 2));
            QCOMPARE(image.pixel(0, 0) | 0xff000000u, red);
            QCOMPARE(image.pixel(1, 0) | 0xff000000u, blue);
            QCOMPARE(image.pixel(0, 1) | 0xff000000u, green);
            QCOMPARE(image.pixel(1, 1) | 0xff000000u, yellow);
        }
    }

    // A picture is known by its bytes: a file written over with another
    // picture of the same size is read again.
    void aFileWrittenOverIsReadAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pohja1.bmp"));
        QVERIFY(suite::writeFile(path, bmp(quarters())));
        QCOMPARE(toolkit::loadPicture(path).pixel(0, 0) | 0xff000000u, red);
        const QByteArray toinen = bmp(quarters().mirrored(true, false));
        QCOMPARE(toinen.size(), bmp(quarters()).size());
        QVERIFY(suite::writeFile(path, toinen));
        QCOMPARE(toolkit::loadPicture(path).pixel(0, 0) | 0xff000000u, blue);
    }

    void folderIsNoPicture()
    {
        QTemporaryDir dir;
        QCOMPARE(errorNumber([&] { toolkit::loadPicture(dir.path()); }), 481);
    }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO without a writer") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("link to a folder") << "folder";
        QTest::newRow("larger than the limit") << "large";
        QTest::newRow("link to a picture elsewhere") << "picture";
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString path = dir.filePath(QStringLiteral("pohja2.gif"));
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QFile::link(elsewhere.path(), path));
        } else if (kind == QLatin1String("large")) {
            // A sparse file: a GIF header, then nothing up to past the limit.
            QVERIFY(suite::writeFile(path, gif(quarters(), {red, blue, green, yellow})));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(toolkit::maxPictureBytes + 1));
        } else {
            const QString real = elsewhere.filePath(QStringLiteral("oma.gif"));
            QVERIFY(suite::writeFile(real, gif(quarters(), {red, blue, green, yellow})));
            QVERIFY(QFile::link(real, path));
        }
        int error = -1;
        QImage image;
        {
            const testutil::Watchdog watchdog("loadPicture of " + kind.toStdString(), std::chrono::seconds(1));
            error = errorNumber([&] { image = toolkit::loadPicture(path); });
        }
        // A regular file through a link is a picture like any other.
        QCOMPARE(error, kind == QLatin1String("picture") ? 0 : 481);
        QCOMPARE(image.isNull(), kind != QLatin1String("picture"));
    }

    void imageControlStretchesToItsSize()
    {
        QWidget window;
        window.resize(200, 120);
        auto* image = new ImageControl(&window);
        image->setGeometry(0, 0, 100, 60); // other proportions than the picture
        image->setPicture(quarters());
        image->setStretch(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage shot = image->grab().toImage();
        QVERIFY(near(shot.pixel(1, 1), red));
        QVERIFY(near(shot.pixel(98, 1), blue));
        QVERIFY(near(shot.pixel(1, 58), green));
        QVERIFY(near(shot.pixel(98, 58), yellow));
        QVERIFY(near(shot.pixel(25, 15), red));
        QVERIFY(near(shot.pixel(75, 45), yellow));

        image->setStretch(false);
        const QImage unstretched = image->grab().toImage();
        QCOMPARE(unstretched.pixel(0, 0) | 0xff000000u, red);
        QVERIFY((unstretched.pixel(75, 45) | 0xff000000u) != yellow);
    }

    void imageControlScalesAgainWhenResized()
    {
        QWidget window;
        window.resize(300, 200);
        auto* image = new ImageControl(&window);
        image->setGeometry(0, 0, 100, 60);
        image->setStretch(true);
        image->setPicture(quarters());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(near(image->grab().toImage().pixel(98, 58), yellow));

        image->resize(300, 200);
        const QImage shot = image->grab().toImage();
        QCOMPARE(shot.size(), QSize(300, 200));
        QVERIFY(near(shot.pixel(298, 198), yellow));
        QVERIFY(near(shot.pixel(280, 10), blue));
        QVERIFY(near(shot.pixel(10, 190), green));
    }

    // A picture given while the window opens is scaled aside before the
    // first paint: what is drawn is the picture scaled to the size the
    // control has at that paint, also when the control was resized or given
    // another picture in between.
    void aPictureGivenWhileTheWindowOpensIsDrawnAtItsSize_data()
    {
        QTest::addColumn<QSize>("resizedTo");
        QTest::addColumn<bool>("another");
        QTest::newRow("as given") << QSize() << false;
        QTest::newRow("resized before the paint") << QSize(300, 200) << false;
        QTest::newRow("another picture before the paint") << QSize() << true;
    }

    void aPictureGivenWhileTheWindowOpensIsDrawnAtItsSize()
    {
        QFETCH(QSize, resizedTo);
        QFETCH(bool, another);
        const QImage source = gradient();
        QWidget window;
        window.resize(300, 200);
        auto* image = new ImageControl(&window);
        image->setGeometry(0, 0, 100, 60);
        image->setStretch(true);
        window.show(); // not painted before the event loop runs
        image->setPicture(another ? quarters() : source);
        if (another)
            image->setPicture(source);
        if (resizedTo.isValid())
            image->resize(resizedTo);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The frame as first painted, from the window's backing store (a
        // grab would paint it anew).
        QTRY_VERIFY(!image->visibleRegion().isEmpty());
        const QImage expected = scaledSmoothly(source, image->size());
        const QImage shot =
            window.screen()->grabWindow(window.winId(), 0, 0, image->width(), image->height()).toImage();
        QCOMPARE(shot.size(), image->size());
        const int w = image->width() - 1, h = image->height() - 1;
        for (const QPoint p : {QPoint(0, 0), QPoint(w, h), QPoint(w, 0), QPoint(0, h), QPoint(w / 2, h / 3)})
            QCOMPARE(shot.pixel(p) | 0xff000000u, expected.pixel(p) | 0xff000000u);
    }

    // The picture kept on screen: an opaque one in three bytes a pixel and
    // nothing else beside it (neither the decoded picture nor a copy in the
    // screen's format), a transparent one in four; the frame drawn from it is
    // the picture scaled, pixel for pixel, at any scale of the screen.
    void aPictureIsKeptAtItsSizeInItsCheapestForm_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("opaque GIF") << QStringLiteral("pohja2.gif") << false;
        QTest::newRow("opaque BMP") << QStringLiteral("pohja1.bmp") << false;
        QTest::newRow("transparent") << QString() << true;
    }

    void aPictureIsKeptAtItsSizeInItsCheapestForm()
    {
        QFETCH(QString, file);
        QFETCH(bool, transparent);
        QTemporaryDir dir;
        QImage source = gradient();
        if (transparent) {
            source = source.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < 50; ++y) // the top clear
                for (int x = 0; x < source.width(); ++x)
                    source.setPixel(x, y, qRgba(0, 0, 0, 0));
        } else if (file.endsWith(QLatin1String(".gif"))) {
            source = quarters();
            QVERIFY(suite::writeFile(dir.filePath(file), gif(source, {red, blue, green, yellow})));
        } else {
            QVERIFY(suite::writeFile(dir.filePath(file), bmp(source)));
        }
        QWidget window;
        window.resize(800, 600);
        window.setPalette(QPalette(silver));
        auto* image = new ImageControl(&window);
        image->setGeometry(window.rect());
        image->setStretch(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!image->visibleRegion().isEmpty());
        // What the first picture read and drawn sets up once, out of the count.
        if (!transparent)
            toolkit::loadPicture(dir.filePath(file));
        image->setPicture(quarters());
        image->repaint();
        image->setPicture(QImage());
        image->repaint();

        const auto held = [] {
            const struct mallinfo2 m = mallinfo2();
            return static_cast<double>(m.uordblks + m.hblkhd);
        };
        const double before = held();
        if (transparent)
            image->setPicture(source);
        else
            image->showFile(dir.filePath(file)); // the decoded picture goes once drawn
        image->repaint();
        const double bytesAPixel = (held() - before) / (double(image->width()) * image->height() *
                                                        window.devicePixelRatio() * window.devicePixelRatio());
        // Only where the heap's own count is kept: a sanitizer's allocator keeps
        // its own.
        const double at = held();
        const QByteArray block(1 << 20, 'x');
        if (held() - at >= static_cast<double>(block.size()))
            QVERIFY2(bytesAPixel > (transparent ? 3.8 : 2.8) && bytesAPixel < (transparent ? 4.2 : 3.2),
                     qPrintable(QString::number(bytesAPixel)));

        const QImage expected = scaledSmoothly(source, image->size() * window.devicePixelRatio());
        QImage shot = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        shot.setDevicePixelRatio(1);
        // (Offscreen, at a scale above one, the grab is the frame's top left,
        // of the window's size in device pixels.)
        QCOMPARE(shot.size(), window.size());
        QVERIFY(expected.width() >= shot.width() && expected.height() >= shot.height());
        if (transparent) {
            // Where the picture is clear, the window beneath shows.
            QCOMPARE(shot.pixel(10, 0), silver);
            QCOMPARE(shot.pixel(10, shot.height() - 1), expected.pixel(10, shot.height() - 1));
            return;
        }
        QCOMPARE(shot, expected.copy(shot.rect()).convertToFormat(QImage::Format_RGB32));
    }

    // A part of the scaled picture is made with the whole's taps: its
    // pixels are the whole's there, to the byte, enlarged by any factor and
    // made smaller, at the edges and inside.
    void aPartOfTheScaledPictureIsThatPartOfTheWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1.25") << QSize(800, 562);
        QTest::newRow("1.5") << QSize(960, 675);
        QTest::newRow("2") << QSize(1280, 900);
        QTest::newRow("window, other proportions") << QSize(935, 678);
        QTest::newRow("smaller") << QSize(301, 187);
        QTest::newRow("own size") << QSize(640, 450);
    }

    void aPartOfTheScaledPictureIsThatPartOfTheWhole()
    {
        QFETCH(QSize, size);
        const QImage source = gradient();
        const QImage whole = scaledSmoothlyPacked(source, size);
        QCOMPARE(whole.format(), QImage::Format_RGB888);
        const int w = size.width(), h = size.height();
        for (const QRect r : {QRect(0, 0, 64, 64), QRect(w - 37, h - 5, 37, 5), QRect(129, 77, 1, h - 77),
                              QRect(3, 101, w - 3, 2), QRect(w / 3, h / 2, w / 4, h / 5)}) {
            const QImage part = scaledSmoothlyPacked(source, size, r);
            QCOMPARE(part.size(), r.size());
            QCOMPARE(part, whole.copy(r));
        }
        // Cut to the picture's size.
        QCOMPARE(scaledSmoothlyPacked(source, size, QRect(w - 10, h - 10, 50, 50)).size(), QSize(10, 10));
    }

    // Behind an opaque control (also one inside a control that is not), the
    // scaled picture is kept only where it shows. When that control is made smaller, the parts it uncovers show
    // the picture's own pixels: read again from the file, or from the
    // picture held when it has none. A file gone by then leaves the window's
    // own colour there, the rest of the picture as it was.
    void theBackgroundIsKeptOnlyWhereItShows_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("from its file") << true << false;
        QTest::newRow("held, no file") << false << false;
        QTest::newRow("file gone") << true << true;
    }

    void theBackgroundIsKeptOnlyWhereItShows()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, fileGone);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pohja1.bmp"));
        const QImage source = gradient();
        QVERIFY(suite::writeFile(path, bmp(source)));
        QWidget window;
        window.resize(796, 678);
        window.setPalette(QPalette(silver));
        auto* image = new ImageControl(&window);
        image->setGeometry(window.rect());
        image->setStretch(true);
        if (withFile)
            image->showFile(path);
        else
            image->setPicture(source);
        // As a table is made: a frame that paints no background, its cells
        // an opaque control inside it.
        auto* grid = new QWidget(&window);
        grid->setGeometry(36, 64, 730, 529);
        auto* cells = new QWidget(grid);
        cells->setGeometry(grid->rect());
        cells->setAutoFillBackground(true);
        cells->setPalette(QPalette(Qt::white));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!image->visibleRegion().isEmpty());
        const auto frame = [&] {
            return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage expected = scaledSmoothly(source, window.size());

        // The part left showing and no more, not the whole window's 1.5 MiB
        // (each line of a piece rounded up to four bytes).
        const QRect covered = grid->geometry();
        const qsizetype seen = (qsizetype(window.width()) * window.height() - covered.width() * covered.height()) * 3;
        const qsizetype kept = image->keptBytes();
        QVERIFY2(kept >= seen && kept < seen + 2 * 3 * window.height(),
                 qPrintable(QStringLiteral("%1 for %2").arg(kept).arg(seen)));
        QImage shot = frame();
        for (const QPoint p :
             {QPoint(0, 0), QPoint(795, 677), QPoint(35, 300), QPoint(766, 300), QPoint(400, 63), QPoint(400, 593)})
            QCOMPARE(shot.pixel(p), expected.pixel(p));
        QCOMPARE(shot.pixel(400, 300), qRgb(255, 255, 255));

        if (fileGone)
            QVERIFY(QFile::remove(path));
        grid->setGeometry(200, 200, 300, 200);
        cells->setGeometry(grid->rect());
        QCoreApplication::processEvents();
        QTRY_VERIFY(frame().pixel(100, 300) != qRgb(255, 255, 255));
        shot = frame();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (grid->geometry().contains(x, y))
                    continue;
                const QRgb want = fileGone && covered.contains(x, y) ? silver : expected.pixel(x, y);
                if (shot.pixel(x, y) != want)
                    QFAIL(qPrintable(QStringLiteral("%1,%2: %3 for %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(shot.pixel(x, y), 0, 16)
                                         .arg(want, 0, 16)));
            }
        }
        if (fileGone)
            return;
        QVERIFY(image->keptBytes() > kept);
        // Grabbed alone, the control is the whole picture: nothing is drawn
        // over it there.
        QCOMPARE(image->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    }

    // With its file, the control lets the decoded picture go once it is
    // scaled, and a resize loads the file again; a file gone by then leaves
    // the picture shown so far, stretched. loadPicture keeps nothing.
    void theDecodedPictureGoesOnceScaled()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pohja1.bmp"));
        QVERIFY(suite::writeFile(path, bmp(quarters())));
        QWidget window;
        window.resize(300, 200);
        auto* image = new ImageControl(&window);
        image->setGeometry(0, 0, 100, 60);
        image->setStretch(true);
        QImage decoded = toolkit::loadPicture(path);
        QVERIFY(decoded.isDetached());
        image->setPicture(decoded, path);
        QVERIFY(!decoded.isDetached()); // held until it is scaled
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(near(image->grab().toImage().pixel(98, 58), yellow));
        QVERIFY(decoded.isDetached());
        QCOMPARE(image->picture(), decoded);

        image->resize(300, 200);
        QImage shot = image->grab().toImage();
        QCOMPARE(shot.size(), QSize(300, 200));
        QVERIFY(near(shot.pixel(298, 198), yellow));
        QVERIFY(near(shot.pixel(280, 10), blue));
        QVERIFY(decoded.isDetached());

        QVERIFY(QFile::remove(path));
        image->resize(200, 100);
        shot = image->grab().toImage();
        QCOMPARE(shot.size(), QSize(200, 100));
        QVERIFY(near(shot.pixel(1, 1), red));
        QVERIFY(near(shot.pixel(198, 98), yellow));
    }

    // A file shown again with the same bytes is neither decoded nor scaled
    // again (the control is not even repainted); written over, it is shown
    // anew, and a file that no longer loads leaves the picture shown.
    void aFileShownAgainIsNotDecodedAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pohja2.gif"));
        QVERIFY(suite::writeFile(path, gif(quarters(), {red, blue, green, yellow})));
        QWidget window;
        window.resize(300, 200);
        auto* image = new ImageControl(&window);
        image->setGeometry(0, 0, 100, 60);
        image->setStretch(true);
        image->showFile(path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(near(image->grab().toImage().pixel(98, 58), yellow));

        PaintCounter paints(image);
        const auto settle = [] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        image->showFile(path);
        settle();
        QCOMPARE(paints.paints, 0);

        // The same size, other pixels: mirrored, green is at the lower right.
        QVERIFY(suite::writeFile(path, gif(quarters().mirrored(true, false), {red, blue, green, yellow})));
        image->showFile(path);
        settle();
        QVERIFY(paints.paints > 0);
        QVERIFY(near(image->grab().toImage().pixel(98, 58), green));

        QVERIFY(suite::writeFile(path, "rikki"));
        QCOMPARE(errorNumber([&] { image->showFile(path); }), 481);
        QVERIFY(near(image->grab().toImage().pixel(98, 58), green));
    }

    // A picture loaded ahead is handed to the next load of its file, and
    // then no longer kept.
    void aPictureLoadedAheadIsTakenOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pohja2.gif"));
        QVERIFY(suite::writeFile(path, gif(quarters(), {red, blue, green, yellow})));
        toolkit::preloadPicture(path);
        const QImage first = toolkit::loadPicture(path);
        QVERIFY(first.isDetached());
        const QImage second = toolkit::loadPicture(path);
        QVERIFY(second.isDetached());
        QCOMPARE(second, first);
    }

    // The program's scaling against Qt's own smooth scaling, for enlarging,
    // making smaller and a change of a pixel, on a picture of the
    // backgrounds' size; and no thread is started for it.
    void smoothScalingInOneThread_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("the window's size") << QSize(639, 449);
        QTest::newRow("maximised") << QSize(1920, 1017);
        QTest::newRow("smaller") << QSize(200, 300);
        QTest::newRow("a line") << QSize(640, 1);
    }

    void smoothScalingInOneThread()
    {
        QFETCH(QSize, size);
        QImage picture(640, 450, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 255 / 639, y * 255 / 449, (x / 80 + y / 75) % 2 ? 200 : 40));
        const auto threads = [] {
            return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        };
        const auto before = threads();
        const QImage ours = toolkit::scaledSmoothly(picture, size);
        QCOMPARE(threads(), before);
        QCOMPARE(ours.size(), size);
        const QImage qts = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double total = 0;
        int worst = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = ours.pixel(x, y);
                const QRgb b = qts.pixel(x, y);
                for (const int d : {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))}) {
                    total += d;
                    worst = std::max(worst, d);
                }
            }
        }
        const double mean = total / (3.0 * size.width() * size.height());
        QVERIFY2(mean < 2.0, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
        // Only along the edges of the squares do the filters differ.
        QVERIFY2(worst < 100, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
        // A plain picture stays exactly its colour, also made much smaller,
        // where each pixel takes the weights of a hundred.
        QImage plain(640, 450, QImage::Format_RGB32);
        plain.fill(qRgb(12, 200, 99));
        for (const QSize koko : {size, QSize(7, 3)}) {
            const QImage scaled = toolkit::scaledSmoothly(plain, koko);
            for (const QPoint p :
                 {QPoint(0, 0), QPoint(koko.width() - 1, koko.height() - 1), QPoint(koko.width() / 2, 0)})
                QCOMPARE(scaled.pixel(p), qRgb(12, 200, 99));
        }
        // Made smaller, a line one pixel wide in every three greys its
        // neighbours instead of vanishing or standing out whole.
        QImage viivat(600, 4, QImage::Format_RGB32);
        for (int x = 0; x < viivat.width(); ++x)
            for (int y = 0; y < viivat.height(); ++y)
                viivat.setPixel(x, y, x % 3 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        const QImage harmaa = toolkit::scaledSmoothly(viivat, QSize(200, 4));
        for (int x = 0; x < harmaa.width(); ++x)
            QVERIFY2(qGray(harmaa.pixel(x, 1)) > 40 && qGray(harmaa.pixel(x, 1)) < 170,
                     qPrintable(QStringLiteral("%1: %2").arg(x).arg(qGray(harmaa.pixel(x, 1)))));
    }

    // Behind the controls of a window, where what they leave to show is a
    // region of many rectangles, the picture is copied rectangle by
    // rectangle in this thread, none of it through Qt's thread pool.
    void imageControlPaintsBehindControlsInOneThread()
    {
        const QImage picture = gradient();
        QWidget window;
        window.resize(796, 657);
        auto* image = new ImageControl(&window);
        image->setGeometry(window.rect());
        image->setStretch(true);
        image->setPicture(picture);
        image->lower();
        for (const QRect r : {QRect(36, 64, 730, 529), QRect(10, 10, 145, 28), QRect(300, 610, 245, 28)}) {
            auto* control = new QWidget(&window);
            control->setGeometry(r);
            control->setAutoFillBackground(true);
            control->setPalette(QPalette(silver));
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto before = testutil::pooledThreads();
        for (int i = 0; i < 5; ++i)
            window.repaint();
        QCOMPARE(testutil::pooledThreads(), before);

        // Every part left to show is the picture at the window's size.
        const QImage expected = scaledSmoothly(picture, window.size());
        const QImage shot = window.grab().toImage();
        for (const QPoint p : {QPoint(0, 0), QPoint(795, 656), QPoint(20, 300), QPoint(780, 300), QPoint(400, 40),
                               QPoint(600, 620), QPoint(200, 625)})
            QCOMPARE(shot.pixel(p) | 0xff000000u, expected.pixel(p) | 0xff000000u);
        QCOMPARE(shot.pixel(400, 300) | 0xff000000u, silver);
    }

    void imageControlLetsClicksThrough()
    {
        QWidget window;
        window.resize(200, 120);
        auto* beneath = new PressCounter(&window);
        beneath->setGeometry(0, 0, 200, 120);
        auto* image = new ImageControl(&window);
        image->setGeometry(0, 0, 200, 120);
        image->setPicture(quarters());
        image->raise(); // above, to show that the click passes through it
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickThroughWindow(image);
        QCOMPARE(beneath->presses, 1);
    }

    void toolbarFindsButtonsByIndexAndKey()
    {
        // The command toolbar of the main window: nine buttons, three gaps.
        Toolbar bar;
        placeTwips(&bar, 5460, 5940, 3675, 420);
        const QStringList keys{"Kayttaja", "",      "A", "B",       "",     "Leikkaa",
                               "Kopioi",   "Liita", "",  "Tulosta", "Ohje", "Sulje"};
        for (const QString& key : keys) {
            if (key.isEmpty())
                bar.addSeparator();
            else
                bar.addButton(key, QStringLiteral("Vihje ") + key, QIcon());
        }
        QCOMPARE(bar.count(), 12);
        QCOMPARE(bar.button(QStringLiteral("B"))->index(), 4);
        QCOMPARE(bar.button(QStringLiteral("Sulje"))->index(), 12);
        QCOMPARE(bar.button(3)->key(), QStringLiteral("A"));
        QVERIFY(bar.button(2)->isSeparator());
        QCOMPARE(bar.button(2)->key(), QString());
        QCOMPARE(bar.button(1)->toolTip(), QStringLiteral("Vihje Kayttaja"));
        QCOMPARE(bar.button(1)->accessibleName(), QStringLiteral("Vihje Kayttaja"));

        QCOMPARE(errorNumber([&] { bar.button(0); }), 35600);
        QCOMPARE(errorNumber([&] { bar.button(13); }), 35600);
        QCOMPARE(errorNumber([&] { bar.button(QStringLiteral("b")); }), 35601);
        QCOMPARE(errorNumber([&] { bar.button(QString()); }), 35601);
        QCOMPARE(errorNumber([&] { bar.addButton(QStringLiteral("A"), QString(), QIcon()); }), 35602);
        QCOMPARE(bar.count(), 12);

        // Side by side, all inside the toolbar.
        int right = 0;
        for (int i = 1; i <= bar.count(); ++i) {
            const QRect r = bar.button(i)->geometry();
            QCOMPARE(r.left(), right);
            QVERIFY(bar.rect().contains(r));
            QCOMPARE(r.size(), bar.button(i)->isSeparator() ? QSize(8, 24) : QSize(24, 24));
            right = r.right() + 1;
        }
    }

    void backgroundToolbarFitsItsSixButtons()
    {
        Toolbar bar;
        placeTwips(&bar, 540, 5940, 2175, 420);
        for (int i = 1; i <= 6; ++i)
            bar.addButton(QStringLiteral("n%1").arg(i), QStringLiteral("Täältä vaihdetaan taustakuvaa"), QIcon());
        for (int i = 1; i <= 6; ++i)
            QVERIFY(bar.rect().contains(bar.button(i)->geometry()));
    }

    void clickDoesNotToggleNorTakeFocus()
    {
        QWidget window;
        window.resize(300, 100);
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(0, 0, 200, 24);
        auto* bar = new Toolbar(&window);
        bar->setGeometry(0, 40, 245, 28);
        ToolbarButton* a = bar->addButton(QStringLiteral("A"), QStringLiteral("A-viikko näkyviin"), QIcon());
        ToolbarButton* b = bar->addButton(QStringLiteral("B"), QStringLiteral("B-viikko näkyviin"), QIcon());
        QSignalSpy clicks(bar, &Toolbar::buttonClick);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);

        clickThroughWindow(b);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).value<ToolbarButton*>(), b);
        QCOMPARE(b->value(), 0);
        QCOMPARE(QApplication::focusWidget(), edit);

        a->setValue(1);
        QVERIFY(a->isChecked());
        clickThroughWindow(a);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(1).at(0).value<ToolbarButton*>(), a);
        QCOMPARE(a->value(), 1);
        a->setValue(0);
        QCOMPARE(a->value(), 0);
        QCOMPARE(errorNumber([&] { a->setValue(2); }), 380);
        QCOMPARE(a->value(), 0);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void failingClickHandlerGoesToProgramWideHandling()
    {
        QWidget window;
        auto* bar = new Toolbar(&window);
        bar->setGeometry(0, 0, 100, 28);
        bar->addButton(QStringLiteral("Ohje"), QStringLiteral("Ohjeet"), QIcon());
        QObject::connect(bar, &Toolbar::buttonClick,
                         [](ToolbarButton*) { throw store::Error(53, QStringLiteral("Tiedostoa ei löydy")); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MessageBoxSeam::queueAnswer(answerOk);
        clickThroughWindow(bar->button(1));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(
            MessageBoxSeam::shown().first().prompt.endsWith(QStringLiteral("\r\n\r\nVirhe 53: Tiedostoa ei löydy")));
        QCOMPARE(suite::ended(), std::vector<int>{1});
    }

    void imageListMakesSilverTransparent()
    {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(silver);
        picture.setPixel(3, 4, blue);
        ImageList list;
        list.add(QStringLiteral("Tulosta"), picture);
        list.add(QString(), picture);
        QCOMPARE(list.count(), 2);
        const QImage shown = list.icon(QStringLiteral("Tulosta")).pixmap(16, 16).toImage();
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(shown.pixel(3, 4), blue);
        // The icon draws the list's own pixels: it holds no copy of them.
        QCOMPARE(list.icon(QStringLiteral("Tulosta")).pixmap(16, 16).toImage().constBits(),
                 list.picture(QStringLiteral("Tulosta")).constBits());
        QCOMPARE(list.key(2), QString());
        QCOMPARE(errorNumber([&] { list.icon(QStringLiteral("Puuttuu")); }), 35601);
        QCOMPARE(errorNumber([&] { list.icon(3); }), 35600);
        QCOMPARE(errorNumber([&] { list.add(QStringLiteral("Tulosta"), picture); }), 35602);
    }

    // A list of files reads each picture when it is first asked for; one
    // that is missing or damaged keeps its place, empty.
    void imageListReadsItsFilesWhenAsked()
    {
        QTemporaryDir dir;
        const QString tulosta = dir.filePath(QStringLiteral("Tulosta.bmp"));
        QVERIFY(suite::writeFile(dir.filePath(QStringLiteral("rikki.bmp")), "rikki"));
        ImageList list;
        list.addFiles(QStringLiteral("Tulosta"), tulosta);
        list.addFiles(QString(), dir.filePath(QStringLiteral("puuttuu.bmp")));
        list.addFiles(QStringLiteral("Ohje"), dir.filePath(QStringLiteral("rikki.bmp")));
        QCOMPARE(list.count(), 3);

        // Written after it was listed: it is read only now.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(red);
        picture.setPixel(0, 0, silver);
        QVERIFY(suite::writeFile(tulosta, bmp(picture)));
        QCOMPARE(list.picture(QStringLiteral("Tulosta")).pixel(5, 5), red);
        QCOMPARE(qAlpha(list.picture(QStringLiteral("Tulosta")).pixel(0, 0)), 0);

        QCOMPARE(list.key(2), QString());
        QVERIFY(list.picture(2).isNull());
        QVERIFY(list.picture(QStringLiteral("Ohje")).isNull());
        QCOMPARE(errorNumber([&] { list.picture(4); }), 35600);
    }

    // An entry's icon reads a file only when its size is first drawn, and
    // then draws, at every size, ratio, mode and state, what an icon made
    // of all the files that read draws (which one, made smaller, with the
    // style's modes). A file that is missing, damaged or of another size
    // than given is left out, or counts at its own size.
    void imageListIconReadsASizeWhenFirstDrawn_data()
    {
        QTest::addColumn<QString>("spoilt"); // the file spoilt, if any
        QTest::addColumn<QString>("how");
        QTest::newRow("every file") << ""
                                    << "";
        QTest::newRow("small missing") << "kuva.bmp"
                                       << "missing";
        QTest::newRow("twice the size missing") << "kuva@2x.bmp"
                                                << "missing";
        QTest::newRow("button's damaged") << "kuva-24.png"
                                          << "damaged";
        QTest::newRow("button's twice of another size") << "kuva-24@2x.png"
                                                        << "40";
    }

    void imageListIconReadsASizeWhenFirstDrawn()
    {
        QFETCH(QString, spoilt);
        QFETCH(QString, how);
        QTemporaryDir dir;
        // Each size in a colour of its own, shaded, so that the one drawn and
        // its scaling show; the button's with a transparent corner.
        const struct {
            const char* name;
            int size;
            QRgb colour;
        } files[] = {{"kuva.bmp", 16, red},
                     {"kuva@2x.bmp", 32, blue},
                     {"kuva-24.png", 24, green},
                     {"kuva-24@2x.png", 48, yellow}};
        for (const auto& file : files) {
            const QString name = QString::fromLatin1(file.name);
            const int size = name == spoilt && how == QLatin1String("40") ? 40 : file.size;
            QImage picture(size, size, QImage::Format_ARGB32);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    picture.setPixel(x, y, QColor(file.colour).darker(100 + 100 * (x + y) / size).rgb());
            const bool png = name.endsWith(QLatin1String(".png"));
            if (png)
                picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(picture.save(&buffer, png ? "PNG" : "BMP"));
            if (name == spoilt && how == QLatin1String("damaged"))
                data = data.left(40);
            if (name != spoilt || how != QLatin1String("missing"))
                QVERIFY(suite::writeFile(dir.filePath(name), data));
        }
        const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        ImageList list;
        list.addFiles(QStringLiteral("Kuva"), path("kuva.bmp"), path("kuva@2x.bmp"));
        list.addLargeFiles(QStringLiteral("Kuva"), path("kuva-24.png"), path("kuva-24@2x.png"));
        const QIcon icon = list.icon(QStringLiteral("Kuva"));
        // What Qt's icon of every picture that reads, read at once, draws.
        QIcon all;
        for (const auto& file : files) {
            const QImage picture = readImageFile(path(file.name));
            if (!picture.isNull())
                all.addPixmap(QPixmap::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
        }
        const QList<int> sizes{8, 12, 16, 20, 24, 30, 32, 40, 48, 64};

        // Its sizes are told without reading a file (a missing one known
        // as missing); a file damaged or of another size counts at the size
        // given until it is drawn.
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), how == QLatin1String("40") || how == QLatin1String("damaged")
                                            ? (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(24, 24), QSize(48, 48)})
                                            : all.availableSizes());
        if (spoilt.isEmpty() || how == QLatin1String("missing"))
            for (int size : sizes)
                QCOMPARE(icon.actualSize(QSize(size, size)), all.actualSize(QSize(size, size)));
        QCOMPARE(list.sizesRead(QStringLiteral("Kuva")), QList<QSize>{});

        // A toolbar button at one device pixel a pixel reads one file, at
        // two one more.
        QCOMPARE(icon.pixmap(QSize(24, 24), 1.0).toImage(), all.pixmap(QSize(24, 24), 1.0).toImage());
        QCOMPARE(list.sizesRead(QStringLiteral("Kuva")).size(), 1);
        QCOMPARE(icon.pixmap(QSize(24, 24), 2.0).toImage(), all.pixmap(QSize(24, 24), 2.0).toImage());
        QVERIFY(list.sizesRead(QStringLiteral("Kuva")).size() <= 2);

        for (int size : sizes) {
            for (const qreal ratio : {1.0, 1.5, 2.0}) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                        const QString at = QStringLiteral("%1 px at %2, mode %3, state %4")
                                               .arg(size)
                                               .arg(ratio)
                                               .arg(int(mode))
                                               .arg(int(state));
                        const QPixmap lazy = icon.pixmap(QSize(size, size), ratio, mode, state);
                        const QPixmap eager = all.pixmap(QSize(size, size), ratio, mode, state);
                        QVERIFY2(lazy.toImage() == eager.toImage(), qPrintable(at));
                        QVERIFY2(lazy.devicePixelRatio() == eager.devicePixelRatio(), qPrintable(at));
                        const auto painted = [&](const QIcon& i) {
                            QImage canvas(QSize(size, size) * ratio, QImage::Format_ARGB32_Premultiplied);
                            canvas.setDevicePixelRatio(ratio);
                            canvas.fill(Qt::white);
                            QPainter painter(&canvas);
                            i.paint(&painter, QRect(0, 0, size, size), Qt::AlignCenter, mode, state);
                            return canvas;
                        };
                        QVERIFY2(painted(icon) == painted(all), qPrintable(at));
                    }
                }
            }
            QCOMPARE(icon.actualSize(QSize(size, size)), all.actualSize(QSize(size, size)));
        }
        QCOMPARE(icon.availableSizes(), all.availableSizes());
        QCOMPARE(list.sizesRead(QStringLiteral("Kuva")), all.availableSizes());
        // The list's picture is the small one.
        const QImage picture = list.picture(QStringLiteral("Kuva"));
        QCOMPARE(picture.isNull(), spoilt == QLatin1String("kuva.bmp"));
        if (!picture.isNull()) {
            QCOMPARE(picture.size(), QSize(16, 16));
            QCOMPARE(picture.pixel(0, 0), red);
        }
    }

    // A picture file is read by the reader of its format alone; the icon of
    // a file reads it when first drawn, at its size or made smaller.
    void iconOfAFileIsReadWhenDrawn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kuvake.bmp"));
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(blue);
        QVERIFY(suite::writeFile(path, bmp(picture)));
        QCOMPARE(readImageFile(path).pixel(10, 10), blue);
        QVERIFY(readImageFile(dir.filePath(QStringLiteral("puuttuu.bmp"))).isNull());
        // A file whose name says BMP but that holds a PNG is not guessed at.
        {
            QFile png(dir.filePath(QStringLiteral("oikeasti.bmp")));
            QVERIFY(png.open(QIODevice::WriteOnly));
            QVERIFY(picture.save(&png, "PNG"));
        }
        QVERIFY(readImageFile(dir.filePath(QStringLiteral("oikeasti.bmp"))).isNull());

        const QIcon icon = iconFromFile(path, QSize(64, 64));
        QVERIFY(QFile::remove(path)); // not read yet: the icon is empty now
        QVERIFY(icon.isNull());
        QVERIFY(suite::writeFile(path, bmp(picture)));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(64, 64)});
        QCOMPARE(icon.pixmap(64, 64).toImage().pixel(30, 30), blue);
        // Read once: drawn later it is what was read.
        QVERIFY(QFile::remove(path));
        const QImage small = icon.pixmap(32, 32).toImage();
        QCOMPARE(small.size(), QSize(32, 32));
        QCOMPARE(small.pixel(16, 16), blue);
        QCOMPARE(icon.actualSize(QSize(128, 128)), QSize(64, 64));
    }

    // The style's extension buttons' icons are asked of the style only when
    // drawn, and are then the style's own.
    void theExtensionIconsAreTheStylesOwn()
    {
        const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(proxy && proxy->baseStyle());
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon late = QApplication::style()->standardIcon(which);
            const QIcon own = proxy->baseStyle()->standardIcon(which);
            QVERIFY(!late.isNull());
            QCOMPARE(late.pixmap(16, 16).toImage(), own.pixmap(16, 16).toImage());
            QCOMPARE(late.availableSizes(), own.availableSizes());
        }
        // Others are the style's at once.
        QCOMPARE(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage(),
                 proxy->baseStyle()->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage());
    }

    void theProgramsBackgroundsLoad()
    {
        const QString kuvat = QStringLiteral(VIIKKARI_SOURCE_DIR "/assets/kuvat/");
        if (!QFile::exists(kuvat + QStringLiteral("pohja1.bmp")))
            QSKIP("the background pictures are not in the tree");
        for (const char* name : {"pohja1.bmp", "pohja2.gif", "pohja3.gif", "pohja4.gif", "pohja5.gif", "pohja6.gif"}) {
            QImage picture;
            QCOMPARE(errorNumber([&] { picture = toolkit::loadPicture(kuvat + QString::fromLatin1(name)); }), 0);
            QVERIFY2(!picture.isNull() && picture.width() > 16 && picture.height() > 16, name);
        }
    }
};

TOOLKIT_TEST(PictureTests);

#include "test_pictures.moc"
