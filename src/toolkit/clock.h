// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The moment as the program sees it: the system's clock, or a clock that a
// test hands in its place.
#include <QDateTime>

#include <functional>
#include <utility>

namespace toolkit
{

class Clock
{
public:
    Clock() = default;
    explicit Clock(std::function<QDateTime()> source) : m_source(std::move(source)) {}

    QDateTime now() const { return m_source ? m_source() : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    // True for the system's clock, false for one a test handed in.
    bool isSystem() const { return !m_source; }

private:
    std::function<QDateTime()> m_source;
};

} // namespace toolkit
