#pragma once

#include "support/AppHarness.h"
#include "support/ChatScreen.h"
#include "support/FakeReply.h"

#include <QStringList>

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
