#include "platform/DesktopShareSheet.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace tst_DesktopShareSheet {

class TestDesktopShareSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_records.isValid());
        JsonLinesFile::setDirectory(m_records.path());
    }

    // An answer saved over an earlier file replaces it whole or not at all:
    // on a full disk or past a file-size limit the save fails and the earlier
    // file stays as it was.
    void aFailedSaveKeepsTheEarlierFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("answer.md");
        DesktopShareSheet sheet;
        QCOMPARE(sheet.saveToFile("The area is pi r squared.", path), SaveOutcome::saved);

        const QString longer = QStringLiteral("A worked step, with the reason for it. ").repeated(100);
        {
            const FileSizeLimit limit(16);
            QVERIFY(limit.isSet());
            QVERIFY(sheet.saveToFile(longer, path) != SaveOutcome::saved);
        }
        QCOMPARE(fileBytes(path), QByteArray("The area is pi r squared."));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"answer.md"});

        QCOMPARE(sheet.saveToFile(longer, path), SaveOutcome::saved);
        QCOMPARE(fileBytes(path), longer.toUtf8());
    }

private:
    QTemporaryDir m_records;
};

QTEST_GUILESS_MAIN(TestDesktopShareSheet)

} // namespace tst_DesktopShareSheet

#include "tst_DesktopShareSheet.moc"
