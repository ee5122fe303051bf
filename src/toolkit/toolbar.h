// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Toolbars of picture buttons, and the image list that holds their pictures.
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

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
class ImageList
{
public:
    // Appends a picture; an empty key is allowed (the picture is then reached
    // only by index), a key given twice raises 35602. A picture of twice the
    // size, when given, is what the icon shows on a screen of two (or more)
    // device pixels a pixel.
    void add(const QString& key, const QImage& picture, const QImage& picture2x = QImage());
    // The same with the pictures' files (or resources), read and decoded only
    // when the picture is first asked for: a window shows only some of its
    // list. A file that does not load gives an empty picture.
    void addFiles(const QString& key, const QString& file, const QString& file2x = QString());
    // Gives an entry the pictures drawn for a toolbar button's icon size
    // (24 x 24, and 48 x 48 for two device pixels a pixel), files with
    // transparency of their own (no silver), read when first asked for. The
    // entry's picture stays the small one; its icon offers every size.
    void addLargeFiles(const QString& key, const QString& file, const QString& file2x);
    int count() const { return static_cast<int>(m_entries.size()); }

    // By 1-based index (35600) or by key, exactly (35601).
    QIcon icon(int index) const;
    QIcon icon(const QString& key) const;
    QImage picture(int index) const;
    QImage picture(const QString& key) const;
    QString key(int index) const;

private:
    struct Entry {
        QString key;
        mutable QImage picture; // silver already transparent
        // The icon of every size there is, made when first asked for: the
        // picture, the same at twice the size and those drawn for a toolbar
        // button, which then go (a button and its command share the icon).
        mutable QIcon icon;
        mutable QImage picture2x;      // until the icon is made; or null
        mutable QImage large, large2x; // likewise, for a toolbar button
        mutable QString file, file2x;  // to be loaded first, when not empty
        mutable QString largeFile, largeFile2x;
        mutable bool pending = false;
    };
    static const Entry& loaded(const Entry& entry);
    static QIcon iconOf(const Entry& entry);
    const Entry& entry(int index) const;
    const Entry& entry(const QString& key) const;

    QList<Entry> m_entries;
};

} // namespace toolkit
