/*
 * Reaches the chat screen through the QML item tree. openEssayChat taps the essay tile on the task
 * picker, then waits up to five seconds for the chat sheet to appear with exactly one row.
 */
#include "support/ChatScreen.h"

#include "common/chat/CategoryModel.h"
#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"
#include "views/Chat/MessageListModel.h"
#include "views/Chat/MessagesViewModel.h"

#include <QQuickItem>
#include <QTest>

int chatRowCount(QQuickItem *chat)
{
    auto *messages = chat ? chat->property("messagesViewModel").value<MessagesViewModel *>() : nullptr;
    return messages ? messages->messages()->count() : -1;
}

QQuickItem *openEssayChat(AppHarness &app)
{
    QQuickItem *picker = app.screen(QStringLiteral("typeHost"));
    if (!UserInput::tap(app.window(), ItemTree::named(picker, QStringLiteral("tile_%1").arg(int(CategoryModel::essay)))))
        return nullptr;
    QQuickItem *chat = nullptr;
    // Looks up the sheet again on each poll, so chat holds the latest one; the single row is the
    // greeting.
    if (!QTest::qWaitFor([&] { return (chat = app.screen(QStringLiteral("chatSheet"))) && chatRowCount(chat) == 1; }, 5000))
        return nullptr;
    return chat;
}
