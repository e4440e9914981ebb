#pragma once

#include <QMap>
#include <QString>

#include <chrono>
#include <optional>

// The hosted product-analytics client: events and identify requests are
// queued and uploaded in batches.
class AmplitudeClient
{
public:
    struct Configuration
    {
        QString apiKey;
        // Upload as soon as this many events wait...
        int flushQueueSize = 30;
        // ...and otherwise at this interval.
        std::chrono::milliseconds flushInterval{30000};
    };

    virtual ~AmplitudeClient() = default;

    virtual void track(const QString &eventType,
                       const std::optional<QMap<QString, QString>> &eventProperties) = 0;
    // An identify request with one "set" operation.
    virtual void identifySet(const QString &property, const QString &value) = 0;
    // Uploads whatever is queued now.
    virtual void flush() = 0;
};
