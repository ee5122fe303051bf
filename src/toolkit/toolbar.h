// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Toolbars of picture buttons, and the image list that holds their pictures.
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace toolkit
{

class Toolbar;

// One entry of a toolbar: a push button of 24 x 24 pixels showing a picture
// drawn for that size (24 x 24, or 48 x 48 where the screen has two device
// pixels a pixel), or a separator (a narrow gap without key, tooltip or
// picture). The button draws itself from its toolbar's band colours (see
// Toolbar), whatever the style: its value is 0 (released) or 1 (pressed,
// shown as a tinted tile with a frame in the palette's highlight, made to
// stand out from the band by 3:1); only the program sets it: a click never
// changes it. A click does not take the keyboard focus; the keyboard
// reaches the buttons through the toolbar's tab stop (see Toolbar). Its
// accessible name is its tooltip unless one is set; for assistive
// technology it is a push button whose one action, "press", is a click,
// and value 1 is its pressed state.
class ToolbarButton : public QToolButton
{
    Q_OBJECT
public:
    int index() const { return m_index; } // 1-based; separators count
    QString key() const { return m_key; }
    bool isSeparator() const { return m_separator; }

    int value() const { return isChecked() ? 1 : 0; }
    // 0 or 1; any other value raises 380.
    void setValue(int value);

    // The key that runs the button, as text ("Alt+A"): named after the
    // tooltip in parentheses and offered to assistive technology; a note,
    // when given, follows it inside the parentheses ("Ctrl+P; esikatselu …").
    QString shortcutText() const { return m_shortcut; }
    void setShortcutText(const QString& keys, const QString& note = QString());
    // One of a set of choices whose pressed button is the one chosen (a
    // radio button to assistive technology, checked while pressed).
    void setChoice(bool on) { m_choice = on; }
    bool isChoice() const { return m_choice; }
    // The choice in effect while no choice of its toolbar is pressed (the
    // first picture, shown for a user who has chosen none): drawn marked and
    // checked to assistive technology then, its value staying 0.
    void setStandingChoice(bool on);
    // Pressed, or the standing choice with none pressed: what is marked.
    bool isMarked() const;
    // The tooltip as given, without the key.
    QString plainToolTip() const { return m_tip; }

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class Toolbar;
    ToolbarButton(Toolbar* toolbar, int index, const QString& key, bool separator);

    int m_index;
    QString m_key;
    bool m_separator;
    QString m_tip;
    QString m_shortcut;
    bool m_choice = false;
    bool m_standing = false;
};

// A row of toolbar buttons, placed by the window with absolute geometry.
// The buttons sit side by side from the left edge, vertically centred.
//
// A toolbar in a window lies on a band of its own: a plain plate in the
// palette's window colour, a few pixels larger than its buttons all round
// and just beneath them, so that its pictures and marks are seen against that
// colour and never against the picture behind the window. The band follows
// the toolbar's place, size and visibility (a toolbar hidden for printing
// takes its band along).
//
// Keyboard: the toolbar is one tab stop. Its focus button (the first one
// until the keyboard moves on) alone takes the focus by Tab or by
// focusButtons(); the arrow keys, Home and End move the focus among the
// buttons, separators passed over; Enter and Space press the focused button.
// The focused button shows a dashed black and white ring.
class Toolbar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int buttonWidth = 24;
    static constexpr int buttonHeight = 24;
    static constexpr int separatorWidth = 8;
    static constexpr int iconSize = 24;
    // How far the band reaches out beyond the toolbar on each side.
    static constexpr int bandMargin = 4;

    explicit Toolbar(QWidget* parent = nullptr);

    // Appends a button. Its key must be new and not empty (35602 otherwise,
    // 5 for an empty key).
    ToolbarButton* addButton(const QString& key, const QString& tooltip, const QIcon& icon);
    // Appends a separator, which takes an index like a button.
    ToolbarButton* addSeparator();

    // By 1-based index: 35600 when there is no such entry.
    ToolbarButton* button(int index) const;
    // By key, exactly: 35601 when no button has the key.
    ToolbarButton* button(const QString& key) const;
    int count() const { return static_cast<int>(m_buttons.size()); }

    // Gives the keyboard focus to the toolbar's focus button.
    void focusButtons();
    // The button that takes the focus when the toolbar does.
    ToolbarButton* focusButton() const;

    // The band beneath the toolbar (null for a toolbar without a parent).
    QWidget* band() const { return m_band; }
    // The band's colour, and the colour of the marks drawn on it (the
    // palette's highlight made to stand out from it by 3:1).
    QColor bandColour() const;
    QColor markColour() const;

signals:
    // A button was clicked. Emitted inside the program-wide guard.
    void buttonClick(toolkit::ToolbarButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // A toolbar hidden while one of its buttons had the focus gives the
    // focus back to that button when it is shown again (printing hides the
    // toolbars for a moment).
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class ToolbarButton;
    ToolbarButton* append(const QString& key, bool separator);
    void arrange();
    void placeBand();
    // Makes b the focus button (the toolbar's one tab stop).
    void setFocusButton(ToolbarButton* b);
    // The next button from b in the direction step, wrapping, or b.
    ToolbarButton* neighbour(ToolbarButton* b, int step) const;

    QList<ToolbarButton*> m_buttons;
    ToolbarButton* m_focus = nullptr;
    bool m_focusBack = false;
    QWidget* m_band = nullptr;
};

// An ordered list of pictures, each with an optional key. Silver,
// RGB(192, 192, 192), is the transparent colour of every picture.
//
// An entry's icon holds every size the entry has, the picture and those
// drawn for other sizes, and draws as Qt's icon of all of them would (the
// smallest at least as large as asked, else the largest; made smaller to fit,
// disabled, active and selected as the style makes them). It reads a file
// only when its size is first drawn: a screen of one device pixel a pixel
// never draws the pictures of twice the size, and a menu's pictures are
// drawn only when it opens. Until then a picture counts at the size it is
// given for; a file that turns out missing, damaged or of another size when
// read is left out, or counts at its own size, as it would have been in an
// icon made of what the files held.
class ImageList
{
public:
    // The size of the list's pictures, and of the files given to addFiles.
    static constexpr int pictureSize = 16;

    // Appends a picture; an empty key is allowed (the picture is then reached
    // only by index), a key given twice raises 35602. A picture of twice the
    // size, when given, is what the icon shows on a screen of two (or more)
    // device pixels a pixel.
    void add(const QString& key, const QImage& picture, const QImage& picture2x = QImage());
    // The same with the pictures' files (or resources), of pictureSize and
    // twice that, each read and decoded only when it is first asked for (the
    // picture) or drawn (the icon): a window shows only some of its list,
    // and each at one size. A file that does not load gives an empty
    // picture.
    void addFiles(const QString& key, const QString& file, const QString& file2x = QString());
    // Gives an entry the pictures drawn for a toolbar button's icon size
    // (24 x 24, and 48 x 48 for two device pixels a pixel), files with
    // transparency of their own (no silver), each read when first drawn. The
    // entry's picture stays the small one; its icon offers every size.
    void addLargeFiles(const QString& key, const QString& file, const QString& file2x);
    int count() const { return static_cast<int>(m_entries.size()); }

    // By 1-based index (35600) or by key, exactly (35601). An entry has one
    // icon, shared by all that ask for it.
    QIcon icon(int index) const;
    QIcon icon(const QString& key) const;
    QImage picture(int index) const;
    QImage picture(const QString& key) const;
    QString key(int index) const;
    // The sizes (in device pixels) of the entry's pictures read so far, in
    // the order given; pictures given as pictures count as read, files that
    // did not read do not.
    QList<QSize> sizesRead(const QString& key) const;

    struct Pictures; // an entry's pictures, shared by the entry and its icon

private:
    struct Entry {
        QString key;
        std::shared_ptr<Pictures> pictures;
        QIcon icon; // of every size, shared by all that ask for it
    };
    const Entry& entry(int index) const;
    const Entry& entry(const QString& key) const;
    Entry& added(const QString& key);

    QList<Entry> m_entries;
};

} // namespace toolkit
