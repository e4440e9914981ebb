#include "platform/DesktopMailComposer.h"
#include "support/HostedServiceRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// Points every XDG folder at an empty temporary tree for the test's lifetime.
class XdgSandbox
{
public:
    XdgSandbox()
    {
        for (const char *name : names) {
            m_saved.append(qgetenv(name));
            qputenv(name, (m_root.path() + "/" + name).toUtf8());
        }
    }
    ~XdgSandbox()
    {
        for (int i = 0; i < int(std::size(names)); ++i)
            qputenv(names[i], m_saved.at(i));
    }
    void registerMailHandler(const char *variable, const QString &file)
    {
        const QString path = m_root.path() + "/" + variable + file;
        QDir().mkpath(QFileInfo(path).path());
        QFile list(path);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\nx-scheme-handler/mailto=mail-client.desktop\n");
    }

private:
    static constexpr const char *names[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                            "XDG_DATA_DIRS"};
    QTemporaryDir m_root;
    QList<QByteArray> m_saved;
};

class TestDesktopMailComposer : public QObject
{
    Q_OBJECT

private slots:
    void canSendMailWhenAMailtoHandlerIsRegistered_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("canSend");
        QTest::newRow("none") << QByteArray() << QString() << false;
        QTest::newRow("user config") << QByteArray("XDG_CONFIG_HOME") << "/mimeapps.list" << true;
        QTest::newRow("system cache") << QByteArray("XDG_DATA_DIRS") << "/applications/mimeinfo.cache" << true;
    }
    void canSendMailWhenAMailtoHandlerIsRegistered()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, file);
        QFETCH(bool, canSend);
        XdgSandbox sandbox;
        if (!variable.isEmpty())
            sandbox.registerMailHandler(variable.constData(), file);
        QCOMPARE(DesktopMailComposer().canSendMail(), canSend);
    }

    void handsThePlainTextMailToTheClientAndRecordsIt()
    {
        HostedServiceRecords records;
        QList<QUrl> opened;
        DesktopMailComposer composer([&](const QUrl &url) { opened << url; return true; });
        const MailDraft draft{{"help@varlo.app", "b@c.d"}, "Varlo - Support Request",
                              "\r\r\rDiagnostics: <b>&amp;</b> 1+1=2?\nApp Version: 2.1"};
        QVERIFY(composer.send(draft));
        QCOMPARE(opened.size(), 1);
        const QUrl url = opened.at(0);
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("help@varlo.app,b@c.d"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), draft.subject);
        QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), draft.body);

        const QList<QJsonObject> mails = records.read("mail.jsonl");
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.at(0).value("body").toString(), draft.body);
        QCOMPARE(mails.at(0).value("recipients").toArray().size(), 2);
    }

    void reportsAClientThatCouldNotBeOpened()
    {
        HostedServiceRecords records;
        DesktopMailComposer composer([](const QUrl &) { return false; });
        QVERIFY(!composer.send({{"a@b.c"}, "s", "b"}));
    }
};

QTEST_MAIN(TestDesktopMailComposer)
#include "tst_DesktopMailComposer.moc"
