// A stored conversation reopened from the history after a restart: its
// equations are typeset off the main thread first, then every row comes at
// once, each drawn from the cache, and the sheet rises once all are made.

#include "app/AppDelegate.h"
#include "app/Dependencies.h"
#include "formulo/Cache.h"
#include "services/DataStore/DataStore.h"
#include "support/AppHarness.h"
#include "support/AwaitWrite.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"
#include "views/Chat/MessagesViewModel.h"

#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <optional>

namespace tst_StoredChatOpens {

using Formulo::Cache;

// Equations no other test of this program holds: every one is new to the caches.
const QStringList answers{
    QStringLiteral("The root is $x = \\frac{7331}{3}$."),
    QStringLiteral("Title: Steps\nFirst $y_{9173} = 2$, then\n$$\\sqrt{9173} \\approx 95.8$$\n"
                   "and the rest of the reasoning goes on for a good while, step after step, so that this "
                   "answer is long enough for the chat to show it as a preview with its read more button "
                   "below it, which takes more than fifty words of text in all, as here."),
    QStringLiteral("A card with $z^{3719}$ in it, between fifteen and fifty words long, so the chat shows it "
                   "as a card."),
};
constexpr int equations = 4;

bool storeConversation(DataStore &store)
{
    const ConversationStorageModel conversation{QStringLiteral("stored"), QDateTime::currentDateTime(),
                                                QStringLiteral("Stored"), ConversationStorageModel::PromptType::maths};
    if (awaitWrite([&](QObject *context, DataStore::Completion done) { store.saveConversation(conversation, context, done); }))
        return false;
    QList<MessageStorageModel> messages{
        {QStringLiteral("m0"), 0, MessageStorageModel::Contetn::assistant(QStringLiteral("Hello!"))}};
    for (const QString &answer : answers) {
        const int order = int(messages.size());
        messages.append({QStringLiteral("m%1").arg(order), order, MessageStorageModel::Contetn::user(QStringLiteral("Why?"))});
        messages.append({QStringLiteral("m%1").arg(order + 1), order + 1, MessageStorageModel::Contetn::assistant(answer)});
    }
    return !awaitWrite([&](QObject *context, DataStore::Completion done) {
        store.saveMessages(messages, conversation.id, context, done);
    });
}

class TestStoredChatOpens : public QObject
{
    Q_OBJECT
    // What to note when the sheet moves; a slot, for the sheet's QML signal.
    std::function<void()> sheetMoved;

public slots:
    void noteSheetMoved()
    {
        if (sheetMoved)
            sheetMoved();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void everyRowComesAtOnceWithItsEquationsTypeset()
    {
        AppHarness app;
        QVERIFY(app.launchToTabs());
        QVERIFY(storeConversation(app.delegate().dependencies().dataStore()));
        QVERIFY(UserInput::tap(app.window(), app.item(QStringLiteral("tab-history"))));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = app.item(QStringLiteral("historyRow-stored"))));
        const qsizetype recordsBefore = Cache::shared().dataCacheCount();
        QQuickItem *sheet = app.item(QStringLiteral("readChatSheet"));
        QVERIFY(sheet);
        const int rows = 1 + 2 * int(answers.size());
        MessagesViewModel *messages = nullptr;
        QList<int> counts;
        std::optional<int> rowsWhenSheetMoved;
        int builtRowsWhenSheetMoved = 0;
        std::optional<qsizetype> recordsWhenShown;
        const auto forget = qScopeGuard([this] { sheetMoved = nullptr; });
        connect(sheet, SIGNAL(progressChanged()), this, SLOT(noteSheetMoved()));
        sheetMoved = [&] {
            if (rowsWhenSheetMoved || sheet->property("progress").toReal() <= 0)
                return;
            auto *screen = sheet->property("screen").value<QQuickItem *>();
            auto *shown = screen ? screen->property("messagesViewModel").value<MessagesViewModel *>() : nullptr;
            rowsWhenSheetMoved = shown ? shown->messages()->count() : 0;
            builtRowsWhenSheetMoved = int(ItemTree::all(screen, [](QQuickItem *item) {
                return item->objectName().startsWith(QLatin1String("row_"))
                    && item->property("item").value<QQuickItem *>() != nullptr;
            }).size());
        };

        QVERIFY(UserInput::tap(app.window(), row));
        QQuickItem *chat = nullptr;
        QTRY_VERIFY((chat = app.screen(QStringLiteral("readChatSheet"))));
        messages = chat->property("messagesViewModel").value<MessagesViewModel *>();
        QVERIFY(messages);
        counts.append(messages->messages()->count());
        if (counts.first() > 0)
            recordsWhenShown = Cache::shared().dataCacheCount();
        connect(messages->messages(), &QAbstractItemModel::rowsInserted, this, [&] {
            counts.append(messages->messages()->count());
            recordsWhenShown = Cache::shared().dataCacheCount();
        });
        QTRY_VERIFY_WITH_TIMEOUT(messages->messages()->count() == rows, 30000);
        // No row alone, no part of the list: all of them in one go.
        QVERIFY2(counts == QList<int>({0, rows}) || counts == QList<int>({rows}),
                 qPrintable(QStringLiteral("counts seen: %1").arg(counts.size())));
        QVERIFY(recordsWhenShown);
        QCOMPARE(*recordsWhenShown, recordsBefore + equations);
        // The sheet stays out of sight until then: never an empty list.
        QTRY_VERIFY(rowsWhenSheetMoved);
        QCOMPARE(*rowsWhenSheetMoved, rows);
        // Every row is made before the sheet rises, however many frames that took.
        QCOMPARE(builtRowsWhenSheetMoved, rows);

        // Built and drawn from the cache: nothing more is typeset.
        QTRY_VERIFY(ItemTree::shownNamed(chat, QStringLiteral("readMoreButton")));
        QTRY_VERIFY(ItemTree::shownNamed(chat, QStringLiteral("cardBackground")));
        QVERIFY(app.snapshot(QStringLiteral("stored-chat-reopened")));
        QCOMPARE(Cache::shared().dataCacheCount(), *recordsWhenShown);
    }
};

QTEST_MAIN(TestStoredChatOpens)

} // namespace tst_StoredChatOpens

#include "tst_StoredChatOpens.moc"
