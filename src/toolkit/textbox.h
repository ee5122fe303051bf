// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text box, command button and label of the windows.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace toolkit
{

// A single-line text box.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    // The most characters the user can type; 0 means no limit.
    void setMaxLength(int length);
    int maxLength() const;
};

// A command button. Its clicked() signal comes from Qt's event handling:
// connect it through toolkit::guarded().
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommandButton(const QString& text, QWidget* parent = nullptr);

    // Enter in the window presses the default button.
    void setDefaultButton(bool on);
    bool isDefaultButton() const { return isDefault(); }
    // Esc in the window presses the cancel button. Its window must be a
    // toolkit::Form; a window has one cancel button, the one set last.
    void setCancelButton(bool on);
    bool isCancelButton() const;
};

// A label: transparent, optionally with a single-line border, wrapping its
// text within its width or sizing itself to the text.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString& text = QString(), QWidget* parent = nullptr);
    void setSingleBorder(bool on);
    // Resizes the label to its text, keeping its top left corner, now and
    // whenever its text or font changes.
    void setAutoSize(bool on);
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool m_autoSize = false;
};

} // namespace toolkit
