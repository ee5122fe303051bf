// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures: loading BMP and GIF files, and the image control that shows one.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <future>
#include <vector>

namespace toolkit
{

// The largest picture file read: far above any background, and a bound on
// what a file planted in the folder can make the program hold.
inline constexpr qint64 maxPictureBytes = 64 * 1024 * 1024;

// Loads a BMP or GIF file (the first frame of a GIF). A missing file raises
// 53; a file that is not a BMP or GIF, is damaged, cut short or cannot be
// read raises 481, and so does anything but a regular file (a folder, a FIFO,
// a device, also through a link) and a file larger than maxPictureBytes.
// Neither waits: a FIFO without a writer is refused at once. Any thread may
// load pictures. Nothing decoded is kept beyond what the caller keeps, but
// for a picture loaded ahead (below).
QImage loadPicture(const QString& path);

// Decodes the file ahead, in any thread, for the next loadPicture of it,
// which takes it then (waiting for it when it is still being decoded) and
// leaves nothing behind. Only the picture of the last file loaded ahead is
// kept. Raises what loadPicture raises.
void preloadPicture(const QString& path);

// Reads a picture file of the format its name ends in (a resource too), and
// asks no other reader: Qt's own reading asks every image plugin installed
// whether it reads the format too, and so loads them all, with what they
// link (SVG, JPEG, ...), even for the BMP and PNG that Qt reads itself. A
// file that does not read gives an empty picture.
QImage readImageFile(const QString& file);

// An icon of the picture in file, drawn at size and read (by readImageFile)
// only when it is first drawn: a window's icon is wanted by the window
// system, if at all, not while the window is being built.
QIcon iconFromFile(const QString& file, const QSize& size);

// The picture scaled to size with a smooth filter (linear between pixels,
// averaging over the pixels that fall into one when made smaller), in this
// thread alone: Qt's own smooth scaling hands large pictures to a pool of
// threads, which are started anew whenever they have lain idle.
QImage scaledSmoothly(const QImage& picture, const QSize& size);
// The same pixels, an opaque picture's kept in three bytes each (RGB888)
// instead of four: what a picture kept on screen at its size is drawn from.
// A picture with transparency comes as scaledSmoothly makes it.
QImage scaledSmoothlyPacked(const QImage& picture, const QSize& size);
// Only the part of that scaled picture (cut to its size): the very pixels
// the whole has there.
QImage scaledSmoothlyPacked(const QImage& picture, const QSize& size, const QRect& part);

// A control that shows a picture. With stretch on, the picture is scaled to
// the control's whole size, whatever its own size and proportions; with
// stretch off it is drawn at its own size from the top left corner. The
// control is transparent for the mouse: clicks go to what lies beneath it.
// A background picture is created first among its siblings (or lower()ed),
// so that every other control lies above it. A stretched picture is scaled
// to the control's size and kept so, in pieces, only where it has been asked
// to be drawn: the opaque controls above it hide the rest. A paint only
// copies the pieces; a paint that reaches a part not kept (what lay above it
// moved or shrank) scales that part then, and a change of size scales again
// at the next paint. A picture given to a control that is on screen but has
// not been painted yet (a window opening) is scaled meanwhile, for the part
// then visible, in a thread of its own, while the window is being made
// ready; its first paint takes it (waiting for it when it is not done yet).
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    // With the file it was loaded from, the decoded picture goes once it has
    // been scaled to the control's size, and a change of size loads the
    // file again (a file gone or spoilt by then leaves the picture shown
    // before, stretched); without one the control keeps the picture.
    void setPicture(const QImage& picture, const QString& file = QString());
    // The picture of file (read as loadPicture reads it, a picture loaded
    // ahead taken), shown as setPicture(picture, file) shows it; a file
    // whose bytes are those of the picture shown already is not decoded nor
    // scaled again. Raises what loadPicture raises, the picture shown
    // staying.
    void showFile(const QString& file);
    // The picture shown (loaded again from its file when it went).
    QImage picture() const;
    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }
    // The bytes of the pixels kept to be drawn.
    qsizetype keptBytes() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The picture decoded again from its file when it was let go after
    // being drawn; one that cannot be read gives what is shown.
    void readAgain();
    void rescale();
    // Starts scaling the picture aside when a first paint is on the way.
    void scaleAhead();
    // Takes the pieces scaled aside when they are of the control's present
    // size.
    void takeScaledAhead();
    // The control's size in device pixels.
    QSize pixelSize() const;
    // Makes the parts of the picture that region reaches and that are not
    // kept yet, for the control's present size.
    void keep(const QRegion& region, qreal ratio);
    void forget();
    // The picture as shown, at the size it was shown (the parts not kept
    // clear).
    QImage shownImage() const;

    QImage m_picture; // until it is scaled, when it has a file
    QString m_file;   // where it can be loaded again
    // The size and hash of the file's bytes when shown by showFile (or
    // loaded again), -1 when not known.
    qsizetype m_fileSize = -1;
    std::size_t m_fileHash = 0;
    QPixmap m_shown; // not stretched: the picture as it is drawn
    // Stretched: the picture scaled to m_scaledSize device pixels, kept in
    // pieces, only where it was asked to be drawn (m_kept, in device pixels).
    struct Piece {
        QRect at;
        QImage pixels;
    };
    QSize m_scaledSize;
    qreal m_scaledRatio = 1;
    std::vector<Piece> m_pieces;
    QRegion m_kept;
    bool m_stretch = false;
    bool m_painted = false;
    std::future<std::vector<Piece>> m_ahead; // being scaled aside, to m_aheadSize
    QSize m_aheadSize;
    qreal m_aheadRatio = 1;
};

} // namespace toolkit
