// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name dialog: the name of a new user, or a new name for the current one.
#include "toolkit/form.h"

#include <QString>

namespace toolkit
{
class Label;
class TextBox;
class CommandButton;
} // namespace toolkit

class fKayttaja;

class f1Kayttaja : public toolkit::Form
{
    Q_OBJECT
public:
    explicit f1Kayttaja(fKayttaja& kayttajat, QWidget* parent = nullptr);

    toolkit::Label* Label1;
    toolkit::Label* Label2;
    toolkit::TextBox* Text1;
    toolkit::CommandButton* Command1;
    toolkit::CommandButton* Command2;

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

private:
    // True when no other entry of the users list bears the name, or the
    // user has said that a second one may.
    bool kaksoisnimiHyvaksytty(const QString& nimi);
    fKayttaja& m_kayttajat;
    // The stored name of the user being renamed.
    QString m_entinen;
};
