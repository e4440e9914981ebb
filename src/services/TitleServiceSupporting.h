#pragma once

#include "platform/Result.h"
#include "services/NetworkService/GptRequest.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;

// A conversation's generated title and category (any text; the caller decides what it means).
struct GeneratedTitle
{
    QString title;
    QString category;
};

// Asks the tutor for a short title and a category of a conversation.
class TitleServiceSupporting
{
public:
    using TitleHandler = std::function<void(Result<GeneratedTitle>)>;

    virtual ~TitleServiceSupporting() = default;

    // `history` oldest first. The handler runs once on `context`'s thread, and
    // not at all once `context` is gone.
    virtual void generateTitle(const QList<GptRequest::Message> &history, QObject *context,
                               TitleHandler handler) = 0;
};
