#include "platform/AlertSound.h"
#include "platform/DesktopShareSheet.h"
#include "support/HostedServiceRecords.h"
#include "support/ScriptedMailComposer.h"
#include "views/Common/ActivityViewModel.h"
#include "views/Common/DiagnosticsMessage.h"
#include "views/Common/MailViewModel.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(MailViewModel::ComposeResult)

namespace tst_MailAndShare {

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
        model.setMessageBody("a < b & c");
        QSignalSpy dismissed(&model, &MailViewModel::dismissRequested);

        send ? model.send() : model.cancel();

        QCOMPARE(dismissed.size(), 1);
        QVERIFY(model.hasResult());
        QCOMPARE(model.isFailure(), failure);
        QCOMPARE(model.composeResult(), result);
        QCOMPARE(sound.played, sounds ? QList<int>{1001} : QList<int>{});
        QCOMPARE(composer.sent.size(), send ? 1 : 0);
        if (send) {
            QCOMPARE(composer.sent.at(0).subject, QStringLiteral("Varlo - Support Request"));
            QCOMPARE(composer.sent.at(0).body, QStringLiteral("a < b & c"));
        }
    }

    void anErrorWinsOverASentResult()
    {
        ScriptedMailComposer composer;
        CountingAlertSound sound;
        MailViewModel model(composer, sound);
        model.finish(MailViewModel::Sent, AppError{"Mail", 3, {}});
        QVERIFY(model.isFailure());
        QVERIFY(sound.played.isEmpty());
    }

    void shareSheetRecordsItsItemsAndActsOnThem()
    {
        HostedServiceRecords records;
        DesktopShareSheet sheet;
        ActivityViewModel model(sheet);
        model.setActivityItems({"Title: A\nThe answer"});
        QVERIFY(!model.canOpenLink());
        model.present();
        model.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Title: A\nThe answer"));

        QTemporaryDir folder;
        const QString path = folder.filePath("answer.txt");
        QVERIFY(model.saveToFile(QUrl::fromLocalFile(path)));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), QStringLiteral("Title: A\nThe answer"));
        QVERIFY(!model.openLink());

        const QList<QJsonObject> recorded = records.read("share_sheet.jsonl");
        QStringList actions;
        for (const QJsonObject &record : recorded)
            actions << record.value("action").toString();
        QCOMPARE(actions, (QStringList{"present", "copy", "save"}));
        QCOMPARE(recorded.at(0).value("items").toArray().at(0).toString(), QStringLiteral("Title: A\nThe answer"));
    }

    void onlyWebAddressesOpenAsLinks_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("link");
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
