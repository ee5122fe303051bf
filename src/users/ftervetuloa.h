// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The welcome dialog of the first start: asks for a name and creates the
// first user and the settings record.
#include "toolkit/form.h"

namespace toolkit
{
class Label;
class TextBox;
class CommandButton;
} // namespace toolkit

class fTervetuloa : public toolkit::Form
{
    Q_OBJECT
public:
    explicit fTervetuloa(QWidget* parent = nullptr);

    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::TextBox* Text1;
    toolkit::CommandButton* COK;
    toolkit::CommandButton* CPeru;

    void Form_Load() override;
    void COK_Click();
    void CPeru_Click();
};
