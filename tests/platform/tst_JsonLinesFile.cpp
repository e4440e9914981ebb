/*
 * Tests a JSON Lines file helper. Every file is created under one directory set by the static
 * setDirectory, each appended object becomes one line, and read returns the objects. The tests
 * cover owner-only permissions, recovery after a line cut short, a directory that cannot be made,
 * and appends from several threads at once. Because the directory is shared static state, cleanup
 * clears it after every test.
 */
#include "platform/JsonLinesFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

namespace tst_JsonLinesFile {

class TestJsonLinesFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, so a directory already deleted with one test's QTemporaryDir is never
    // used by the next test.
    void cleanup() { JsonLinesFile::setDirectory(QString()); }

    void createsAnOwnerOnlyFileOfOneObjectPerLine()
    {
        QTemporaryDir directory;
        // These nested folders do not exist yet, so append has to create them.
        JsonLinesFile::setDirectory(directory.filePath(QStringLiteral("nested/data")));
        const JsonLinesFile file(QStringLiteral("records.jsonl"));
        file.append(QJsonObject{{"n", 1}});
        // The list overload writes one line per object. The newline inside the text is escaped by
        // JSON, so it does not split the record.
        file.append({QJsonObject{{"n", 2}}, QJsonObject{{"text", "line\nbreak"}}});

        QFile written(file.path());
        // The user bits are masked out because they describe whoever runs the test. What remains
        // must be owner read and write, with nothing for group or others.
        QCOMPARE(written.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = written.readAll().split('\n');
        // Three records each end with a newline, so splitting gives three lines plus an empty
        // piece after the last one.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(QJsonDocument::fromJson(lines[2]).object().value("text").toString(),
                 QStringLiteral("line\nbreak"));
        QVERIFY(lines[3].isEmpty());
    }

    void aLineCutShortLosesOnlyItself()
    {
        QTemporaryDir directory;
        JsonLinesFile::setDirectory(directory.path());
        const JsonLinesFile file(QStringLiteral("records.jsonl"));
        file.append(QJsonObject{{"n", 1}});
        QFile cut(file.path());
        QVERIFY(cut.open(QIODevice::Append));
        cut.write("{\"n\": 2, \"te"); // a crash or a full disk mid-line
        cut.close();

        // The next append must start on a fresh line, so that only the cut record fails to parse
        // and reading gives 1, 3, 4, 5.
        QVERIFY(file.append(QJsonObject{{"n", 3}}));
        QVERIFY(file.append({QJsonObject{{"n", 4}}, QJsonObject{{"n", 5}}}));
        QList<int> read;
        for (const QJsonObject &record : file.read())
            read << record.value("n").toInt();
        QCOMPARE(read, QList<int>({1, 3, 4, 5}));
    }

    void anUnwritableFolderIsWarnedAboutOnceAndOtherwiseIgnored()
    {
        QTemporaryDir directory;
        // A plain file where the folder should be.
        const QString blocked = directory.filePath(QStringLiteral("blocked"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        JsonLinesFile::setDirectory(blocked);

        const JsonLinesFile file(QStringLiteral("records.jsonl"));
        // ignoreMessage absorbs one matching warning and failOnWarning fails on any further one,
        // so the two appends must warn exactly once between them.
        const QRegularExpression warning("Cannot record to .*records.jsonl");
        QTest::ignoreMessage(QtWarningMsg, warning);
        QTest::failOnWarning(warning);
        file.append(QJsonObject{{"n", 1}});
        file.append(QJsonObject{{"n", 2}});
        // Nothing is created under the blocked path.
        QVERIFY(!QFile::exists(file.path()));
    }

    void appendsFromManyThreadsKeepEveryLineWhole()
    {
        QTemporaryDir directory;
        JsonLinesFile::setDirectory(directory.path());
        const JsonLinesFile file(QStringLiteral("records.jsonl"));
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            // Four threads append 200 objects each, 800 lines in all, through one shared const
            // file object. The padding lengthens every line, so interleaved writes would show up
            // as broken JSON.
            threads.append(QThread::create([&file, t] {
                for (int i = 0; i < 200; ++i)
                    file.append(QJsonObject{{"thread", t}, {"i", i}, {"pad", QString(100, 'x')}});
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(10000));
            delete thread;
        }
        QFile written(file.path());
        QVERIFY(written.open(QIODevice::ReadOnly));
        int count = 0;
        // Every line must parse on its own and the count must reach 800, so no line was lost,
        // merged or split.
        while (!written.atEnd()) {
            QJsonParseError error;
            QJsonDocument::fromJson(written.readLine(), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            ++count;
        }
        QCOMPARE(count, 800);
    }
};

QTEST_GUILESS_MAIN(TestJsonLinesFile)

} // namespace tst_JsonLinesFile

#include "tst_JsonLinesFile.moc"
