/*
 * Drives the support mail view model, the share sheet's activity view model and the diagnostics
 * text builder, checking what the user is shown and what is recorded. Mail runs against a
 * ScriptedMailComposer, whose reachable flag decides success or failure and whose sent list keeps
 * each message, and a CountingAlertSound that keeps each sound id played. Share tests create
 * HostedServiceRecords before the sheet, then read share_sheet.jsonl and the crash reporter to see
 * what DesktopShareSheet logged. Saving goes through a real temporary folder, so the written files
 * and any leftovers can be checked. Each _data slot feeds the slot of the same name.
 */
#include "platform/AlertSound.h"
#include "platform/DesktopShareSheet.h"
#include "support/HostedServiceRecords.h"
#include "support/ScriptedMailComposer.h"
#include "views/Common/ActivityViewModel.h"
#include "views/Common/DiagnosticsMessage.h"
#include "views/Common/MailViewModel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Registers the enum so it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(MailViewModel::ComposeResult)

namespace tst_MailAndShare {

// Keeps each requested sound id in played instead of playing it, so a test can count alerts.
class CountingAlertSound : public AlertSound
{
public:
    QList<int> played;
    void playAlertSound(int soundId) override { played << soundId; }
};

class TestMailAndShare : public QObject
{
    Q_OBJECT

private slots:
    void diagnosticsTextWithAndWithoutAVersion_data()
    {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<QString>("expected");
        // The expected text starts with three carriage returns and a header line, followed by the
        // four device fields joined with " | ". The versioned row appends a newline and an "App
        // Version:" line, and a missing version adds nothing at all.
        const QString device = "\r\r\rDiagnostics information: \nDebian | x86_64 | linux | 6.1";
        QTest::newRow("with version") << std::optional<QString>("2.1") << device + "\nApp Version: 2.1";
        QTest::newRow("without version") << std::optional<QString>() << device;
    }
    void diagnosticsTextWithAndWithoutAVersion()
    {
        QFETCH(std::optional<QString>, version);
        QFETCH(QString, expected);
        QCOMPARE(diagnosticsMessage({"Debian", "x86_64", "linux", "6.1"}, version), expected);
    }

    void mailOutcomes_data()
    {
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("failure");
        QTest::addColumn<MailViewModel::ComposeResult>("result");
        QTest::addColumn<int>("sounds");
        // Only a sent message plays a sound. When the client is unreachable, a send becomes
        // Failed, plays no sound and leaves nothing in composer.sent.
        QTest::newRow("sent") << true << true << false << MailViewModel::Sent << 1;
        QTest::newRow("cancelled") << false << true << false << MailViewModel::Cancelled << 0;
        QTest::newRow("client unreachable") << true << false << true << MailViewModel::Failed << 0;
    }
    void mailOutcomes()
    {
        QFETCH(bool, send);
        QFETCH(bool, reachable);
        QFETCH(bool, failure);
        QFETCH(MailViewModel::ComposeResult, result);
        QFETCH(int, sounds);
        ScriptedMailComposer composer;
        composer.reachable = reachable;
        CountingAlertSound sound;
        MailViewModel model(composer, sound);
        model.setRecipients({"feedback@varlo.app"});
        // The body holds characters that markup would escape, and it must reach the composer
        // unchanged.
        model.setMessageBody("a < b & c");
        // Every outcome, including cancel and failure, must request dismissal exactly once.
        QSignalSpy dismissed(&model, &MailViewModel::dismissRequested);

        send ? model.send() : model.cancel();

        QCOMPARE(dismissed.size(), 1);
        QVERIFY(model.hasResult());
        QCOMPARE(model.isFailure(), failure);
        QCOMPARE(model.composeResult(), result);
        // A sent message plays exactly one alert with this sound id, and every other outcome plays
        // none.
        QCOMPARE(sound.played, sounds ? QList<int>{1001} : QList<int>{});
        QCOMPARE(composer.sent.size(), send ? 1 : 0);
        if (send) {
            QCOMPARE(composer.sent.at(0).subject, QStringLiteral("Varlo - Support Request"));
            QCOMPARE(composer.sent.at(0).body, QStringLiteral("a < b & c"));
        }
    }

    // Finishing with Sent together with an error counts as a failure and plays no alert, so the
    // error decides the outcome over the result code.
    void anErrorWinsOverASentResult()
    {
        ScriptedMailComposer composer;
        CountingAlertSound sound;
        MailViewModel model(composer, sound);
        model.finish(MailViewModel::Sent, AppError{"Mail", 3, {}});
        QVERIFY(model.isFailure());
        QVERIFY(sound.played.isEmpty());
    }

    // The text item is pasted to the system clipboard and written to a file. Each action the user
    // takes is logged as one record, in order.
    void shareSheetRecordsItsItemsAndActsOnThem()
    {
        HostedServiceRecords records;
        DesktopShareSheet sheet;
        ActivityViewModel model(sheet);
        model.setActivityItems({"Title: A\nThe answer"});
        // Plain text that is not a web address cannot open as a link.
        QVERIFY(!model.canOpenLink());
        model.present();
        model.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Title: A\nThe answer"));

        QTemporaryDir folder;
        const QString path = folder.filePath("answer.txt");
        QSignalSpy savedSignal(&model, &ActivityViewModel::savedToFile);
        model.saveToFile(QUrl::fromLocalFile(path));
        QCOMPARE(savedSignal.size(), 1);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), QStringLiteral("Title: A\nThe answer"));
        // A refused link open adds no record, since the log below holds only three actions.
        QVERIFY(!model.openLink());

        const QList<QJsonObject> recorded = records.read("share_sheet.jsonl");
        QStringList actions;
        for (const QJsonObject &record : recorded)
            actions << record.value("action").toString();
        QCOMPARE(actions, (QStringList{"present", "copy", "save"}));
        // The first record also carries the shared items as a JSON array.
        QCOMPARE(recorded.at(0).value("items").toArray().at(0).toString(), QStringLiteral("Title: A\nThe answer"));
    }

    // What is at the chosen path, and what the student answers when asked
    // to replace a file: what the folder then holds, what the sheet recorded
    // and what the student is told.
    void savingWritesWholeOrTellsWhy_data()
    {
        // Four kinds: an empty value means nothing is at the path, "file" means an old file is
        // there, "folder" means a folder has the name, and "no folder" means the parent folder is
        // missing.
        QTest::addColumn<QString>("existing");
        // Given as a bare path, as Qt's own dialog gives a typed name.
        QTest::addColumn<bool>("barePath");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("failure");
        // Keeping a file writes and records nothing, so the old text stays. A folder at the name
        // records isFolder with its own message, and a missing parent records failed with the
        // general message.
        QTest::newRow("new file") << "" << false << false << "The answer" << QStringList{"saved"} << "";
        QTest::newRow("typed name") << "" << true << false << "The answer" << QStringList{"saved"} << "";
        QTest::newRow("file replaced") << "file" << false << true << "The answer" << QStringList{"saved"} << "";
        QTest::newRow("file kept") << "file" << true << false << "Old notes" << QStringList{} << "";
        QTest::newRow("name of a folder") << "folder" << false << true << "" << QStringList{"isFolder"}
                                          << "The file could not be saved. A folder has this name: choose another name.";
        QTest::newRow("folder gone") << "no folder" << false << true << "" << QStringList{"failed"}
                                     << "The file could not be saved.";
    }
    void savingWritesWholeOrTellsWhy()
    {
        QFETCH(QString, existing);
        QFETCH(bool, barePath);
        QFETCH(bool, replace);
        QFETCH(QString, contents);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, failure);
        HostedServiceRecords records;
        DesktopShareSheet sheet;
        ActivityViewModel model(sheet);
        model.setActivityItems({"The answer"});
        QTemporaryDir folder;
        // The "no folder" row saves into a gone subfolder that is never created.
        const QString path = folder.filePath(existing == "no folder" ? "gone/Essay.txt" : "Essay.txt");
        if (existing == "file") {
            QFile old(path);
            // The old file is seeded with "Old notes", so replacing and keeping give different
            // contents.
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("Old notes") > 0);
        } else if (existing == "folder") {
            QVERIFY(QDir(folder.path()).mkdir("Essay.txt"));
        }
        QSignalSpy saved(&model, &ActivityViewModel::savedToFile);

        // A bare path has no file scheme, and the model must accept it as well as a file URL.
        model.saveToFile(barePath ? QUrl(path) : QUrl::fromLocalFile(path));
        if (existing == "file") {
            // Nothing is written before the student answers.
            QCOMPARE(model.fileToReplace(), QUrl::fromLocalFile(path));
            QVERIFY(records.read("share_sheet.jsonl").isEmpty());
            // The student's answer to the replace question decides whether the old file goes.
            replace ? model.replaceFile() : model.keepFile();
        }

        // Whatever the outcome, no replacement is left pending.
        QVERIFY(model.fileToReplace().isEmpty());
        QFile written(path);
        // A file that cannot be opened compares as an empty string. This is why rows expecting ""
        // show that nothing was written.
        QCOMPARE(written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString(), contents);
        QStringList recorded;
        for (const QJsonObject &record : records.read("share_sheet.jsonl"))
            recorded << record.value("outcome").toString();
        QCOMPARE(recorded, outcomes);
        QCOMPARE(model.saveFailure(), failure);
        // savedToFile fires only when the record says saved.
        QCOMPARE(saved.size(), outcomes == QStringList{"saved"} ? 1 : 0);
        // Each failure message shown to the student goes with exactly one crash report, and a
        // clean save sends none.
        QCOMPARE(records.crashReporter().size(), failure.isEmpty() ? 0 : 1);
        // Nothing half-written is left beside the file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), existing == "file" || !contents.isEmpty() ? 1 : 0);
    }

    // The save starts in the documents folder, or home without one, on a
    // file named after the chat that stays inside that folder.
    void suggestedFileIsTheTitleInTheDocuments_data()
    {
        // Slashes, line breaks and tabs become spaces, and leading dots and slashes are dropped.
        // An empty title becomes Untitled, and a 300-character title is cut to the 66 characters
        // the row expects.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("title") << "The causes of the First World War" << "The causes of the First World War.txt";
        QTest::newRow("slashes") << "Fractions 1/2 and 3\\4" << "Fractions 1 2 and 3 4.txt";
        QTest::newRow("climbing out") << "../../.bashrc" << "bashrc.txt";
        QTest::newRow("lines and tabs") << "Line\none\ttwo" << "Line one two.txt";
        QTest::newRow("no title") << "" << "Untitled.txt";
        QTest::newRow("long") << QString(300, QChar(0x6587)) << QString(66, QChar(0x6587)) + ".txt";
    }
    void suggestedFileIsTheTitleInTheDocuments()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QTemporaryDir home;
        // HOME is swapped so the standard locations resolve inside a temporary home. It is
        // restored before any QCOMPARE, because a failing compare returns at once and would leave
        // it changed.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        // No Documents folder exists yet, so the file is suggested in the home folder itself.
        const QUrl withoutDocuments = ActivityViewModel::suggestedFile(title);
        QDir(home.path()).mkdir("Documents");
        const QUrl inDocuments = ActivityViewModel::suggestedFile(title);
        qputenv("HOME", oldHome);
        QCOMPARE(withoutDocuments, QUrl::fromLocalFile(home.filePath(name)));
        QCOMPARE(inDocuments, QUrl::fromLocalFile(home.filePath("Documents/" + name)));
    }

    void onlyWebAddressesOpenAsLinks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("link");
        // An https address opens as a link, while a file URL and text that merely contains a host
        // name do not.
        QTest::newRow("https") << "https://varlo.app/store" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("text") << "see varlo.app" << false;
    }
    void onlyWebAddressesOpenAsLinks()
    {
        QFETCH(QString, item);
        QFETCH(bool, link);
        HostedServiceRecords records;
        DesktopShareSheet sheet;
        ActivityViewModel model(sheet);
        model.setActivityItems({item});
        QCOMPARE(model.canOpenLink(), link);
    }
};

QTEST_MAIN(TestMailAndShare)

} // namespace tst_MailAndShare

#include "tst_MailAndShare.moc"
