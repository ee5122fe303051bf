// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every test program that includes this fails a test at once when a message
// box comes that the test did not answer beforehand, instead of waiting for
// someone to close it. A test that answers the real window says so with
// MessageBoxSeam::allowRealBoxes.
#include "toolkit/msgbox.h"

#include <QByteArray>
#include <QTest>

namespace testutil
{

inline void failOnUnexpectedBox(const toolkit::ShownBox& box)
{
    const QByteArray text = "unexpected message box \"" + box.title.toUtf8() + "\": " + box.prompt.toUtf8();
    if (QTest::currentTestFunction())
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", text.constData());
}

inline const bool g_failFastInstalled = [] {
    toolkit::MessageBoxSeam::setUnexpectedHandler(&failOnUnexpectedBox);
    return true;
}();

} // namespace testutil
