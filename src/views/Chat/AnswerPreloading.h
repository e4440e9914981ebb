#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Gets an answer ready to draw before its row is placed, off the main thread.
class AnswerPreloading
{
public:
    virtual ~AnswerPreloading() = default;

    // `ready` runs on the main thread once the answer is ready to draw,
    // unless `context` is gone by then.
    virtual void preload(const QString &answer, QObject *context, std::function<void()> ready) = 0;
};
