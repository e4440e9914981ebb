/*
 * Tests a desktop mail composer in two ways: whether it reports that mail can be sent, judged from
 * desktop entries and mailto associations laid out in a sandbox, and how a draft goes to a
 * URL-opening callback as a single mailto URL. MailClientSetting builds the sandbox, and its write
 * call places each file under the directory named by an XDG variable. HostedServiceRecords is read
 * afterwards as JSON objects from mail.jsonl, to check that each sent mail was also recorded. Each
 * data function feeds its matching test slot, one row per layout of files.
 */
#include "platform/DesktopMailComposer.h"
#include "support/HostedServiceRecords.h"
#include "support/MailClientSetting.h"

#include <QJsonArray>
#include <QUrlQuery>
#include <QTest>

namespace tst_DesktopMailComposer {

class TestDesktopMailComposer : public QObject
{
    Q_OBJECT

private slots:
    // Which files say what about mailto links, and whether mail can be sent.
    void canSendMailWhenAMailtoHandlerIsInstalled_data()
    {
        // Each row lists files as three strings: the XDG variable whose directory holds the file,
        // the path under that directory, and the file's text.
        QTest::addColumn<QList<QStringList>>("files"); // variable, path, content
        QTest::addColumn<bool>("canSend");
        // A minimal desktop entry. The %u in Exec is where a desktop entry takes the URL to open.
        const QString client = QStringLiteral("[Desktop Entry]\nType=Application\nName=Mail\nExec=mail %u\n");
        const QStringList installedHere{"XDG_DATA_HOME", "applications/mail.desktop", client};
        const QStringList installedSystemWide{"XDG_DATA_DIRS", "applications/mail.desktop", client};
        // Builds a mimeapps.list that maps the mailto scheme to mail.desktop under the given
        // section. Config directories hold the list at their top and data directories hold it
        // under applications/, so list("XDG_DATA_HOME", "Added Associations") gives
        // applications/mimeapps.list.
        const auto list = [](const char *variable, const char *section) {
            const bool config = QByteArray(variable).startsWith("XDG_CONFIG");
            return QStringList{variable, config ? "mimeapps.list" : "applications/mimeapps.list",
                               QStringLiteral("[%1]\nx-scheme-handler/mailto=mail.desktop;\n").arg(section)};
        };
        // The cache names another type as well, so the lookup has to find the mailto line among
        // several.
        const QStringList systemCache{"XDG_DATA_DIRS", "applications/mimeinfo.cache",
                                      "[MIME Cache]\ntext/html=browser.desktop;\nx-scheme-handler/mailto=mail.desktop;\n"};
        QTest::newRow("nothing") << QList<QStringList>{} << false;
        // An installed client is not enough on its own: with no association naming it, no handler
        // is found.
        QTest::newRow("a client installed, no association") << QList<QStringList>{installedHere} << false;
        QTest::newRow("the user's default") << QList<QStringList>{installedHere, list("XDG_CONFIG_HOME", "Default Applications")} << true;
        // An association whose desktop file is not installed does not count.
        QTest::newRow("a default not installed") << QList<QStringList>{list("XDG_CONFIG_HOME", "Default Applications")} << false;
        QTest::newRow("a system default") << QList<QStringList>{installedSystemWide, list("XDG_CONFIG_DIRS", "Default Applications")} << true;
        QTest::newRow("an added association") << QList<QStringList>{installedHere, list("XDG_DATA_HOME", "Added Associations")} << true;
        // A removed association with nothing added leaves no handler.
        QTest::newRow("only a removed association") << QList<QStringList>{installedHere, list("XDG_CONFIG_HOME", "Removed Associations")} << false;
        QTest::newRow("the system cache") << QList<QStringList>{installedSystemWide, systemCache} << true;
        // The user's Removed Associations overrides the system cache, so the handler is dropped.
        QTest::newRow("the system cache, removed by the user")
            << QList<QStringList>{installedSystemWide, systemCache, list("XDG_CONFIG_HOME", "Removed Associations")} << false;
        // A handler given as a relative path is not accepted as a desktop file id, even though the
        // path would lead to the installed file.
        QTest::newRow("a handler named by a path")
            << QList<QStringList>{installedHere, {"XDG_CONFIG_HOME", "mimeapps.list",
                                                  "[Default Applications]\nx-scheme-handler/mailto=../applications/mail.desktop\n"}}
            << false;
    }
    void canSendMailWhenAMailtoHandlerIsInstalled()
    {
        QFETCH(QList<QStringList>, files);
        QFETCH(bool, canSend);
        // false sets up a sandbox with no client installed, so only the row's files decide the
        // outcome.
        MailClientSetting sandbox(false);
        for (const QStringList &file : files)
            QVERIFY(sandbox.write(file[0].toLatin1().constData(), file[1], file[2].toUtf8()));
        QCOMPARE(DesktopMailComposer().canSendMail(), canSend);
    }

    // What the screen tests set up is what the app takes for a mail client.
    void theScreenTestsMailClientIsOne()
    {
        {
            // The inner scope ends this setting before the next one is made, so the two never
            // exist at once.
            const MailClientSetting installed(true);
            QVERIFY(DesktopMailComposer().canSendMail());
        }
        const MailClientSetting none(false);
        QVERIFY(!DesktopMailComposer().canSendMail());
    }

    void handsThePlainTextMailToTheClientAndRecordsIt()
    {
        HostedServiceRecords records;
        QList<QUrl> opened;
        // The callback collects each URL instead of opening it, and returns true as though the
        // open worked.
        DesktopMailComposer composer([&](const QUrl &url) { opened << url; return true; });
        // The body starts with bare carriage returns and holds markup, an entity, a plus sign and
        // a question mark, all of which must survive the mailto encoding unchanged.
        const MailDraft draft{{"help@varlo.app", "b@c.d"}, "Varlo - Support Request",
                              "\r\r\rDiagnostics: <b>&amp;</b> 1+1=2?\nApp Version: 2.1"};
        QVERIFY(composer.send(draft));
        QCOMPARE(opened.size(), 1);
        const QUrl url = opened.at(0);
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // Several recipients are joined by commas into the mailto path, in the order given.
        QCOMPARE(url.path(), QStringLiteral("help@varlo.app,b@c.d"));
        const QUrlQuery query(url);
        // FullyDecoded undoes the percent-encoding, so the round trip must give back the exact
        // subject and body, including the plus sign.
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), draft.subject);
        QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), draft.body);

        // Sending also appends one record per mail, which keeps the full body and both recipients.
        const QList<QJsonObject> mails = records.read("mail.jsonl");
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.at(0).value("body").toString(), draft.body);
        QCOMPARE(mails.at(0).value("recipients").toArray().size(), 2);
    }

    void reportsAClientThatCouldNotBeOpened()
    {
        HostedServiceRecords records;
        // A callback that reports failure makes send return false.
        DesktopMailComposer composer([](const QUrl &) { return false; });
        QVERIFY(!composer.send({{"a@b.c"}, "s", "b"}));
    }
};

QTEST_MAIN(TestDesktopMailComposer)

} // namespace tst_DesktopMailComposer

#include "tst_DesktopMailComposer.moc"
