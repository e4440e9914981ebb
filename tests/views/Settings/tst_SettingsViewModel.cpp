/*
 * Tests SettingsViewModel on its own, wired to a StoragePublisher of Theme whose write callback
 * records each write, a ScriptedMailComposer and a FakeShareSheet. Theme loading, the support-mail
 * choice and rating each take effect on a later event-loop turn, so the tests check for no change
 * first and then retry. They also check that only real theme changes are written, how the
 * diagnostics text is built and how writeReviewLink rewrites store links.
 */
#include "common/StoragePublisher.h"
#include "common/Theme.h"
#include "platform/ShareSheet.h"
#include "support/ScriptedMailComposer.h"
#include "views/Settings/SettingsViewModel.h"
#include "views/Settings/WriteReviewLink.h"

#include <QSignalSpy>
#include <QTest>

namespace tst_SettingsViewModel {

// Records each link handed to openLink and reports success; present and copy do nothing, and
// saveToFile always reports failure.
class FakeShareSheet : public ShareSheet
{
public:
    QList<QUrl> opened;
    void present(const QStringList &) override {}
    void copy(const QString &) override {}
    SaveOutcome saveToFile(const QString &, const QString &) override { return SaveOutcome::failed; }
    bool openLink(const QUrl &link) override
    {
        opened << link;
        return true;
    }
};

// Fixed device fields make the diagnostics text predictable; they appear joined by " | ".
const DeviceDescription device{"Desktop", "x86_64", "Linux", "6.1"};

class TestSettingsViewModel : public QObject
{
    Q_OBJECT

private slots:
    // Any query is replaced by action=write-review and a fragment is kept after it; a relative
    // link, a scheme with no host, or empty input gives no link.
    void writeReviewLinkReplacesTheQuery_data()
    {
        QTest::addColumn<QString>("storePage");
        QTest::addColumn<QString>("link");
        QTest::newRow("bare page") << "https://store.example/app/id1" << "https://store.example/app/id1?action=write-review";
        QTest::newRow("query replaced") << "https://store.example/app?id=1&ref=x"
                                        << "https://store.example/app?action=write-review";
        QTest::newRow("fragment kept") << "https://store.example/app#top" << "https://store.example/app?action=write-review#top";
        QTest::newRow("relative") << "store/app" << "";
        QTest::newRow("no host") << "https://" << "";
        QTest::newRow("empty") << "" << "";
    }
    void writeReviewLinkReplacesTheQuery()
    {
        QFETCH(QString, storePage);
        QFETCH(QString, link);
        const std::optional<QUrl> made = writeReviewLink(storePage);
        // No link is compared as an empty string.
        QCOMPARE(made ? made->toString() : QString(), link);
    }

    // The stored theme arrives on a later turn and is shown, never written
    // back; a chosen theme is written once, and only when it changed.
    void themeMirrorsTheStoreAndWritesOnlyChanges()
    {
        QList<Theme> written;
        StoragePublisher<Theme> storage(Theme::light, [&](const Theme &theme) { written << theme; });
        ScriptedMailComposer mail;
        FakeShareSheet share;
        SettingsViewModel model(storage, mail, share, device);
        // Until the stored value arrives the model shows dark, even though storage holds light.
        QCOMPARE(model.theme(), Theme::dark);
        QTRY_COMPARE(model.theme(), Theme::light);
        QVERIFY(written.isEmpty());

        // Neither the current name nor "Light" writes anything; only "system", a real change, is
        // written.
        model.setThemeName("light");
        model.setThemeName("Light");
        QVERIFY(written.isEmpty());
        model.setThemeName("system");
        QCOMPARE(written, QList<Theme>{Theme::system});
        QCOMPARE(model.themeName(), QStringLiteral("system"));
        // The publisher's echo of the new value writes nothing more.
        QTest::qWait(20);
        QCOMPARE(written, QList<Theme>{Theme::system});
        // A change made elsewhere is followed.
        storage.setValue(Theme::dark);
        // A value set on the publisher reaches the model on a later turn.
        QTRY_COMPARE(model.theme(), Theme::dark);
    }

    void supportMailOrAlertOnALaterTurn_data()
    {
        QTest::addColumn<bool>("canSend");
        QTest::newRow("mail client") << true;
        QTest::newRow("no mail client") << false;
    }
    void supportMailOrAlertOnALaterTurn()
    {
        QFETCH(bool, canSend);
        StoragePublisher<Theme> storage(Theme::dark, [](const Theme &) {});
        ScriptedMailComposer mail;
        mail.canSend = canSend;
        FakeShareSheet share;
        SettingsViewModel model(storage, mail, share, device);
        model.requestSupportMail();
        // Nothing changes synchronously; exactly one of the two flags is set on a later turn.
        QVERIFY(!model.isShowingMailView() && !model.alertNoMail());
        QTRY_VERIFY(model.isShowingMailView() || model.alertNoMail());
        QCOMPARE(model.isShowingMailView(), canSend);
        QCOMPARE(model.alertNoMail(), !canSend);
        // The support recipients hold one address whether or not mail can be sent.
        QCOMPARE(model.supportRecipients().size(), 1);
    }

    void diagnosticsNameTheDeviceAndVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("body");
        QTest::newRow("version") << "2.1"
                                 << "\r\r\rDiagnostics information: \nDesktop | x86_64 | Linux | 6.1\nApp Version: 2.1";
        QTest::newRow("no version") << "" << "\r\r\rDiagnostics information: \nDesktop | x86_64 | Linux | 6.1";
    }
    void diagnosticsNameTheDeviceAndVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, body);
        // The application version is global; when it is empty, the App Version line is left out
        // entirely.
        QCoreApplication::setApplicationVersion(version);
        StoragePublisher<Theme> storage(Theme::dark, [](const Theme &) {});
        ScriptedMailComposer mail;
        FakeShareSheet share;
        SettingsViewModel model(storage, mail, share, device);
        QCOMPARE(model.diagnosticsMessage(), body);
    }

    void rateOpensTheReviewFormOnALaterTurn()
    {
        StoragePublisher<Theme> storage(Theme::dark, [](const Theme &) {});
        ScriptedMailComposer mail;
        FakeShareSheet share;
        SettingsViewModel model(storage, mail, share, device);
        model.rateApp();
        // Nothing opens synchronously; exactly one link follows on a later turn.
        QVERIFY(share.opened.isEmpty());
        QTRY_COMPARE(share.opened.size(), 1);
        QCOMPARE(share.opened[0].query(), QStringLiteral("action=write-review"));
    }
};

QTEST_MAIN(TestSettingsViewModel)

} // namespace tst_SettingsViewModel

#include "tst_SettingsViewModel.moc"
