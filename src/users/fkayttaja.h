// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The users dialog: choose who you are, add, rename or delete a user.
#include "toolkit/form.h"

namespace toolkit
{
class ListBox;
class CommandButton;
} // namespace toolkit

class Paaikkuna;

class fKayttaja : public toolkit::Form
{
    Q_OBJECT
public:
    explicit fKayttaja(Paaikkuna& paaikkuna, QWidget* parent = nullptr);

    // Read and written by the name dialog.
    bool uusKayttaja = false;
    bool muutettu = false;

    toolkit::ListBox* List1;
    toolkit::CommandButton* cUusi;
    toolkit::CommandButton* cMuuta;
    toolkit::CommandButton* cPoista;
    toolkit::CommandButton* Command1;
    toolkit::CommandButton* cPalauta;

    void Form_Load() override;
    void List1_Click();
    void cUusi_Click();
    void cMuuta_Click();
    void cPoista_Click();
    void Command1_Click();
    // "Palauta varmuuskopio…": the dated backups; after a restore the list
    // shows the restored users.
    void cPalauta_Click();

private:
    void nimiDialogi(bool uusi);
    Paaikkuna& m_paaikkuna;
};
