#pragma once

#include "platform/AmplitudeClient.h"
#include "platform/JsonLinesFile.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

// Queues events like the hosted client and "uploads" each batch by appending
// it to a JSON-lines file; nothing leaves the device. Like the hosted client,
// it keeps every queued event on disk as well ("<name>-pending.jsonl") until
// its batch is uploaded, and a new client starts with what an earlier process
// left there, so a killed app loses no event. Callable from any thread; the
// interval timer runs on the application's thread.
class RecordingAmplitudeClient : public QObject, public AmplitudeClient
{
    Q_OBJECT
public:
    explicit RecordingAmplitudeClient(Configuration configuration,
                                      QString fileName = QStringLiteral("amplitude.jsonl"));
    ~RecordingAmplitudeClient() override;

    const Configuration &configuration() const { return m_configuration; }
    const JsonLinesFile &file() const { return m_file; }
    const JsonLinesFile &pendingFile() const { return m_pending; }

    void track(const QString &eventType,
               const std::optional<QMap<QString, QString>> &eventProperties) override;
    void identifySet(const QString &property, const QString &value) override;
    void flush() override;

private:
    void enqueue(const QJsonObject &event);
    // With the mutex held.
    void upload();

    const Configuration m_configuration;
    const JsonLinesFile m_file;
    const JsonLinesFile m_pending;
    QTimer m_flushTimer;
    QMutex m_mutex;
    QList<QJsonObject> m_queue;
    // Queued events not yet whole on disk, oldest first.
    QList<QJsonObject> m_unwrittenPending;
};
