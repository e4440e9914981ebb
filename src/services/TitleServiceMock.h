#pragma once

#include "services/TitleServiceSupporting.h"

// Gives every conversation a fixed title and category, without the network,
// for screens drawn without the tutor.
class TitleServiceMock final : public TitleServiceSupporting
{
public:
    static GeneratedTitle generatedTitle();

    void generateTitle(const QList<GptRequest::Message> &history, QObject *context, TitleHandler handler) override;
};
