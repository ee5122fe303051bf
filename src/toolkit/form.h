// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of every window of the program: a fixed-size window laid out in
// twips, with the load and unload events of the program's windows.
//
// Life of a window: load() runs Form_Load once; showWindow() and showModal()
// load the window first when needed, and so does a plain show(). The window
// is unloaded by its close box, by Esc (a dialog without a cancel button),
// by accept()/reject() or by unload(): Form_Unload runs first, and a non-zero
// Cancel keeps the window open. After an unload the window counts as not
// loaded, and the next show runs Form_Load again.
//
// Failures: Form_Load runs in the caller of load()/showModal()/showWindow()
// and its failures pass to that caller. Form_Unload runs inside the
// program-wide guard (it is called from Qt's close handling).
#include "toolkit/shown.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>

class QLayout;

namespace toolkit
{

// A control's least size in twips (it may grow with its text in a layout).
void minimumSizeTwips(QWidget* widget, double width, double height);

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // The main window: a plain window with a title, system menu and close box,
    // which Esc never closes. Call before the window is shown.
    void setMainWindow(bool mainWindow);
    bool isMainWindow() const { return m_mainWindow; }

    // Client area in twips; the window is not resizable.
    void setClientSizeTwips(double width, double height);
    // Makes the window resizable and maximisable, with a client area never
    // smaller than the given size (which it takes now). For the main window;
    // call after setMainWindow().
    void setMinimumClientSizeTwips(double width, double height);
    bool isResizable() const { return m_resizable; }
    // Lays a fixed window out by a Qt layout, where the laid-out positions
    // cannot hold the texts in the program's font: the window takes the
    // layout's size, never less than the given client area, and keeps it.
    // The controls set their least sizes themselves (minimumSizeTwips).
    void setFixedLayout(QLayout* layout, double minWidth, double minHeight);
    double clientWidthTwips() const;
    double clientHeightTwips() const;

    // Outer size including the window system's frame and caption. Before the
    // window is shown the frame is that of the platform window (exact under
    // the offscreen platform) or, where the window system tells it only once
    // the window is on screen, an estimate from the style.
    double outerWidthTwips() const;
    double outerHeightTwips() const;

    // Outer position. The window system places the window on whole pixels;
    // topTwips()/leftTwips() give back the value set, a .5 included, for as
    // long as the window stays where that value put it.
    void setTopTwips(double top);
    void setLeftTwips(double left);
    double topTwips() const;
    double leftTwips() const;

    // Centres the window on the screen's available area: Top := (available
    // height - outer height, rounded down to whole twips) / 2 from the top of
    // that area, then Left likewise with the widths. Under X11 the window
    // manager tells the frame's size only once the window is on screen: when
    // it turns out to differ from the estimate, the window is centred again
    // by its real frame as soon as that is known. (Under Wayland the
    // compositor places windows itself.)
    void centre();

    // The caption shows a text up to its first NUL (shownText).
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(shownText(caption)); }

    // The window system's handle of the window (creates it if need be).
    quintptr nativeHandle();

    void load();
    bool isLoaded() const { return m_loaded; }
    // Unloads the window; nothing happens when Form_Unload cancels it.
    void unload();
    // Loads and shows the window modally; returns when it has been unloaded.
    int showModal();
    // Loads and shows the window, not modally.
    void showWindow();

    // The button that Esc presses (CommandButton::setCancelButton sets it).
    void setCancelButton(QAbstractButton* button);
    QAbstractButton* cancelButton() const { return m_cancelButton; }

    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(std::int16_t& Cancel) { (void)Cancel; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMargins frameMarginsPx() const;
    void recentreOnceFramed();
    // Runs Form_Unload; true when the unload goes ahead.
    bool confirmUnload();

    bool m_mainWindow = false;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_resizable = false;
    bool m_centred = false; // centre() placed the window
    std::optional<double> m_top;
    std::optional<double> m_left;
    QPointer<QAbstractButton> m_cancelButton;
};

} // namespace toolkit
