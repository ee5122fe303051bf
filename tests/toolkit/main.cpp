// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite.h"

#include "toolkit/guard.h"
#include "toolkit/modules.h"
#include "toolkit/program.h"

#include <QTest>

// Makes the toolkit's application first, then runs each registered test class in turn on a fresh
// object with the same command line, sums what QTest::qExec returns and exits with 1 unless that
// sum is 0.
int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv);
    if (!toolkit::installFinnish(app))
        qWarning("Qt's Finnish translation is not installed");
    toolkit::setModuleFolder(QStringLiteral(VIIKKARI_PROGRAM_DIR)); // where the build puts the modules
    toolkit::setEndProgramHook([](int status) { suite::ended().push_back(status); });

    int failed = 0;
    for (const suite::Factory& make : suite::all()) {
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
