#pragma once

#include "services/NetworkService/NetworkSupporting.h"
#include "services/TitleServiceSupporting.h"

// Asks the cloud function, through any network service, for a conversation's
// title and category with a fixed instruction appended to its history.
class TitleService final : public TitleServiceSupporting
{
public:
    // `networkService` must outlive this service.
    explicit TitleService(NetworkSupporting &networkService);

    void generateTitle(const QList<GptRequest::Message> &history, QObject *context,
                       TitleHandler handler) override;

    static const QString &instruction();
    // Reads the reply text: a JSON object of strings with "title" and "category".
    static Result<GeneratedTitle> parseReply(const QString &reply);

private:
    NetworkSupporting &m_networkService;
};
