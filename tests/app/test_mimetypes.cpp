// SPDX-License-Identifier: GPL-3.0-or-later
// The program's files as a file manager sees them: the MIME types of
// dist/fi.viikkari.Viikkari.mime.xml, installed beside the system's own
// database in a data folder of this test and looked up through Qt's MIME
// database, which follows the shared MIME-info rules (a literal name before
// an extension, then the weight, then the longer pattern).
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

class TestMimeTypes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byName_data();
    void byName();

private:
    QTemporaryDir m_data;
};

void TestMimeTypes::initTestCase()
{
    QVERIFY(m_data.isValid());
    QVERIFY(QDir(m_data.path()).mkpath(QStringLiteral("mime/packages")));
    QVERIFY(QFile::copy(QStringLiteral(VIIKKARI_SOURCE_DIR "/dist/fi.viikkari.Viikkari.mime.xml"),
                        m_data.filePath(QStringLiteral("mime/packages/fi.viikkari.Viikkari.xml"))));
    // Before the first look-up: the folders are read once.
    qputenv("XDG_DATA_DIRS", (m_data.path() + QStringLiteral(":/usr/local/share:/usr/share")).toLocal8Bit());
    if (QMimeDatabase().mimeTypeForName(QStringLiteral("application/vnd.sqlite3")).isValid() == false)
        QSKIP("the system has no shared MIME-info database (shared-mime-info)");
}

void TestMimeTypes::byName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    const QString db = QStringLiteral("application/x-viikkari-database");
    const QString backup = QStringLiteral("application/x-viikkari-backup");
    QTest::newRow("the database") << "vuoro.mdb" << db;
    QTest::newRow("the backup") << "vuoro.bak" << backup;
    QTest::newRow("a dated backup") << "vuoro-2026-12-24.bak" << backup;
    QTest::newRow("a dated backup with a suffix") << "vuoro-2026-12-24-loki.bak" << backup;
    QTest::newRow("the help") << "viikkari.hlp"
                              << "text/html";
    QTest::newRow("the Swedish help") << "viikkari_sv.hlp"
                                      << "text/html";
    QTest::newRow("the English help") << "viikkari_en.hlp"
                                      << "text/html";
    // Other files of the same extensions keep the types they had.
    QTest::newRow("another .mdb") << "muu.mdb"
                                  << "application/vnd.ms-access";
    QTest::newRow("another .bak") << "muu.bak"
                                  << "application/x-trash";
    QTest::newRow("another .hlp") << "muu.hlp"
                                  << "application/winhlp";
    QTest::newRow("the name in capitals") << "VUORO.MDB"
                                          << "application/vnd.ms-access";
}

void TestMimeTypes::byName()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QMimeDatabase mimes;
    const QMimeType found = mimes.mimeTypeForFile(QDir(m_data.path()).filePath(name), QMimeDatabase::MatchExtension);
    QCOMPARE(found.name(), type);
    if (type.startsWith(QLatin1String("application/x-viikkari"))) {
        QVERIFY(found.inherits(QStringLiteral("application/vnd.sqlite3")));
        QVERIFY(!found.comment().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestMimeTypes)
#include "test_mimetypes.moc"
