// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/textbox.h"

#include "toolkit/access.h"
#include "toolkit/form.h"

#include <QEvent>

namespace toolkit
{

namespace
{
constexpr int unlimited = 32767; // QLineEdit's own default
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    installAccessibility();
}

void TextBox::setMaxLength(int length)
{
    // Zero and negative lengths both become 32767, so a caller's "no limit" never reaches Qt as a
    // limit of no characters.
    QLineEdit::setMaxLength(length <= 0 ? unlimited : length);
}

int TextBox::maxLength() const
{
    // The reverse of setMaxLength: 32767 reads back as 0, even when it was set explicitly, while
    // 20 reads back as 20.
    const int length = QLineEdit::maxLength();
    return length == unlimited ? 0 : length;
}

CommandButton::CommandButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void CommandButton::setDefaultButton(bool on)
{
    setDefault(on);
}

void CommandButton::setCancelButton(bool on)
{
    // The form is looked up at the time of the call, so the button must already be inside its
    // Form; elsewhere the call does nothing.
    auto* form = qobject_cast<Form*>(window());
    if (!form)
        return;
    // Switching off clears the form's cancel button only if it is this one, so another button's
    // role survives.
    if (on)
        form->setCancelButton(this);
    else if (form->cancelButton() == this)
        form->setCancelButton(nullptr);
}

bool CommandButton::isCancelButton() const
{
    const auto* form = qobject_cast<const Form*>(window());
    return form && form->cancelButton() == this;
}

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAutoFillBackground(false); // the window shows through
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A name shows as typed, never as rich text.
    setTextFormat(Qt::PlainText);
}

void Label::setSingleBorder(bool on)
{
    setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

void Label::setAutoSize(bool on)
{
    // Switching off keeps the present size; only later resizing stops.
    m_autoSize = on;
    if (on)
        adjustSize();
}

void Label::setText(const QString& text)
{
    // QLabel::setText is not virtual, so a call through a QLabel pointer skips the resizing here.
    QLabel::setText(text);
    if (m_autoSize)
        adjustSize();
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (m_autoSize && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        adjustSize();
}

} // namespace toolkit
