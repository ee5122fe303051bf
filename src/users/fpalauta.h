// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Palauta varmuuskopio": the dated backups with their dates and users, and
// bringing one of them back in place of the database.
#include "toolkit/form.h"
#include "users/varmuuskopiot.h"

#include <QFontMetrics>

namespace toolkit {
class ListBox;
class CommandButton;
} // namespace toolkit

class Paaikkuna;

class fPalauta : public toolkit::Form {
    Q_OBJECT
public:
    explicit fPalauta(Paaikkuna& paaikkuna, QWidget* parent = nullptr);

    toolkit::ListBox* List1;
    toolkit::CommandButton* cPalauta;
    toolkit::CommandButton* cPeruuta;

    void Form_Load() override;
    void cPalauta_Click();

    // The entry text of a backup: its date and its users.
    static QString teksti(const varmuuskopiot::Varmuuskopio& v);
    // The same within leveys pixels of the font: the users that fit, then
    // "ja 3 muuta"; a name too long alone ends in "…".
    static QString teksti(const varmuuskopiot::Varmuuskopio& v, const QFontMetrics& fm, int leveys);

private:
    Paaikkuna& m_paaikkuna;
    QList<varmuuskopiot::Varmuuskopio> m_kopiot;
};
