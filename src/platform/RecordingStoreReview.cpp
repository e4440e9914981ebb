/*
 * Records each review request as a {"type": "requestReview"} line, appended to the file named at
 * construction.
 */
#include "platform/RecordingStoreReview.h"

#include <QJsonObject>

RecordingStoreReview::RecordingStoreReview(QString fileName)
    : m_file(std::move(fileName))
{
}

void RecordingStoreReview::requestReviewInActiveScene()
{
    m_file.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("requestReview")}});
}
