// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One test executable for the toolkit: each source file registers its test
// class here, and main() runs them all under one toolkit::Application.
#include "failfast.h"
#include "store/storeerror.h"
#include "toolkit/msgbox.h"

#include <QByteArray>
#include <QFile>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace suite
{

using Factory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<Factory>& all()
{
    static std::vector<Factory> factories;
    return factories;
}

template <typename T>
bool add()
{
    all().push_back([] { return std::make_unique<T>(); });
    return true;
}

// Statuses passed to toolkit::endProgram since the last clear (main() sets
// a hook that records them and returns).
inline std::vector<int>& ended()
{
    static std::vector<int> statuses;
    return statuses;
}

// Forgets shown message boxes, queued answers, beeps and ends.
inline void reset()
{
    toolkit::MessageBoxSeam::clear();
    toolkit::resetBeepCount();
    ended().clear();
}

// The number of the store::Error that f throws, 0 when it throws none.
inline int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const store::Error& e) {
        return e.number();
    }
    return 0;
}

inline bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace suite

#define TOOLKIT_TEST(Class) static const bool registered_##Class = suite::add<Class>()
