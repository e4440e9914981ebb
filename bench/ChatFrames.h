#pragma once

#include "LoopWait.h"

#include "common/chat/CategoryModel.h"
#include "support/AppHarness.h"
#include "support/FakeReply.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include "views/Chat/MessageListModel.h"
#include "views/Chat/MessagesViewModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QtTest>

// The rows of the chat screen `chat`; -1 when it has none.
inline int rowCount(QQuickItem *chat)
{
    auto *messages = chat ? chat->property("messagesViewModel").value<MessagesViewModel *>() : nullptr;
    return messages ? messages->messages()->count() : -1;
}

// True once the window has presented a frame drawn from now on.
inline bool frameDrawn(QQuickWindow *window)
{
    bool drawn = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    window->update();
    const bool ok = waitInLoop([&] { return drawn; }, 10000);
    QObject::disconnect(connection);
    return ok;
}

// Scripts the tutor's answers, with the title the chat asks the same function
// for after the first, and opens an essay chat from the picker as the student
// does; the chat's screen once its greeting shows, or null.
inline QQuickItem *openEssayChat(AppHarness &app, const QStringList &answers)
{
    for (qsizetype answer = 0; answer < answers.size(); ++answer) {
        app.cloudFunction().enqueue(FakeReply::answer(answers[answer]));
        if (answer == 0)
            app.cloudFunction().enqueue(FakeReply::answer(QStringLiteral(R"({"title": "An essay", "category": "essay"})")));
    }
    QQuickItem *picker = app.screen(QStringLiteral("typeHost"));
    if (!UserInput::tap(app.window(), ItemTree::named(picker, QStringLiteral("tile_%1").arg(int(CategoryModel::essay)))))
        return nullptr;
    QQuickItem *chat = nullptr;
    return QTest::qWaitFor([&] { return (chat = app.screen(QStringLiteral("chatSheet"))) && rowCount(chat) == 1; }, 5000)
        ? chat : nullptr;
}
