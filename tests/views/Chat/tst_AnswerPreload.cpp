#include "formulo/Cache.h"
#include "support/AppHarness.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"
#include "views/Root/RootNavigation.h"

#include <QStandardPaths>
#include <QTest>

namespace tst_AnswerPreload {

using Formulo::Cache;

// Equations no other answer of this test holds, so every one is new to the caches.
const QString answer = QStringLiteral("Roots: $x_{1} = 731$ and\n$$x_{2} = \\frac{1307}{3}$$");

struct CacheCounts
{
    qsizetype records = Cache::shared().dataCacheCount();
    qsizetype images = Cache::shared().imageCacheCount();
};

// A reply's equations are typeset and drawn on the renderer's worker before
// its row is placed: the answer's view, drawn in the real tutor tab, then
// typesets and draws nothing more on the main thread.
class TestAnswerPreload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void theAnswerViewFindsItsEquationsReady()
    {
        AppHarness app;
        app.cloudFunction().enqueue(FakeReply::answer(answer));
        QVERIFY(app.launchToTabs());
        app.navigation()->select(QStringLiteral("tutor"));
        QQuickItem *tutor = app.screen("tutorHost");
        QVERIFY(tutor);
        auto *messages = tutor->property("messagesViewModel").value<MessagesViewModel *>();
        QVERIFY(messages);
        QTRY_COMPARE_WITH_TIMEOUT(messages->messages()->count(), 1, 5000); // the greeting

        const CacheCounts beforeSend;
        std::optional<CacheCounts> whenPlaced;
        QObject context;
        connect(messages->messages(), &QAbstractItemModel::rowsInserted, &context, [&] {
            const Message &last = messages->messages()->rows().last();
            if (last.kind() == Message::Kind::assistant && last.text() == answer)
                whenPlaced = CacheCounts();
        });

        QQuickItem *field = app.item(QStringLiteral("inputField"));
        QVERIFY(field);
        field->forceActiveFocus();
        for (const char c : QByteArrayLiteral("Two roots?"))
            QTest::keyClick(app.window(), c);
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(whenPlaced, 30000);
        // Two equations typeset and drawn before the row came.
        QCOMPARE(whenPlaced->records, beforeSend.records + 2);
        QCOMPARE(whenPlaced->images, beforeSend.images + 2);

        // The bubble built, laid out and drawn in the tab.
        QTRY_VERIFY(app.item(QStringLiteral("answerBubble")) && app.item(QStringLiteral("answerBubble"))->height() > 40);
        QVERIFY(UserInput::waitForStill(app.window()));
        QVERIFY(app.snapshot(QStringLiteral("answer-preloaded")));
        const CacheCounts afterDrawing;
        QCOMPARE(afterDrawing.records, whenPlaced->records);
        QCOMPARE(afterDrawing.images, whenPlaced->images);
    }
};

QTEST_MAIN(TestAnswerPreload)

} // namespace tst_AnswerPreload

#include "tst_AnswerPreload.moc"
