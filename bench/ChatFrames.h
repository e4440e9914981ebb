#pragma once

#include "LoopWait.h"

#include "support/AppHarness.h"
#include "support/ChatScreen.h"
#include "support/FakeReply.h"
#include "support/ItemTree.h"
#include "support/UserInput.h"

#include <QQuickItem>
#include <QStringList>
#include <QTest>

#include <functional>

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
    return openEssayChat(app);
}

// When a send's hook runs: with the Return key's own work (the send saves
// the settings) or after it.
enum class SendHook { beforeTheKey, afterTheKey };

// Types a letter in the chat's field (the first keystroke of a chat loads the
// send button's shadow, on no reply's road) and sends it with Return; `hook`
// runs where the reply's road begins. True once the answer's preview, the
// `previews`th of the chat, is drawn.
inline bool sendAndAwaitPreview(AppHarness &app, QQuickItem *chat, int previews, const std::function<void()> &hook,
                                SendHook when, QQuickItem **readMore = nullptr, int timeoutMs = 120000)
{
    QQuickItem *field = ItemTree::named(chat, QStringLiteral("inputField"));
    if (!field->hasActiveFocus() && !UserInput::tap(app.window(), field))
        return false;
    QTest::keyClick(app.window(), 'q');
    QTest::qWait(300);
    const int rows = chatRowCount(chat) + 2;
    if (when == SendHook::beforeTheKey)
        hook();
    QTest::keyClick(app.window(), Qt::Key_Return);
    if (when == SendHook::afterTheKey)
        hook();
    // The row count first: the walk of the item tree is left for the end.
    QQuickItem *button = nullptr;
    const bool shown = waitInLoop([&] {
        if (chatRowCount(chat) != rows)
            return false;
        const QList<QQuickItem *> buttons = ItemTree::allNamed(chat, QStringLiteral("readMoreButton"));
        button = buttons.size() == previews ? buttons.last() : nullptr;
        return button && button->isVisible();
    }, timeoutMs);
    if (readMore)
        *readMore = button;
    return shown && UserInput::waitForDrawn(app.window());
}
