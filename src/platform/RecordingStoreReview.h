#pragma once

#include "platform/JsonLinesFile.h"
#include "platform/StoreReview.h"

// A desktop build has no app store: each request is appended to a JSON-lines
// file as {"type": "requestReview"}.
class RecordingStoreReview : public StoreReview
{
public:
    explicit RecordingStoreReview(QString fileName = QStringLiteral("store_review.jsonl"));

    const JsonLinesFile &file() const { return m_file; }

    void requestReviewInActiveScene() override;

private:
    const JsonLinesFile m_file;
};
