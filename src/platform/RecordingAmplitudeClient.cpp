#include "platform/RecordingAmplitudeClient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

QString pendingFileName(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName() + QStringLiteral("-pending.jsonl");
}

QJsonObject textObject(const QMap<QString, QString> &map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

RecordingAmplitudeClient::RecordingAmplitudeClient(Configuration configuration, QString fileName)
    : m_configuration(std::move(configuration))
    , m_file(fileName)
    , m_pending(pendingFileName(fileName))
    , m_flushTimer(this)
    , m_queue(m_pending.read())
{
    m_flushTimer.setInterval(m_configuration.flushInterval);
    connect(&m_flushTimer, &QTimer::timeout, this, &RecordingAmplitudeClient::flush);

    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The first use may come from any thread; the timer needs a running loop.
    moveToThread(app->thread());
    QMetaObject::invokeMethod(&m_flushTimer, qOverload<>(&QTimer::start));
    // Whatever is still queued at exit is kept, not lost.
    connect(app, &QCoreApplication::aboutToQuit, this, &RecordingAmplitudeClient::flush);
}

RecordingAmplitudeClient::~RecordingAmplitudeClient()
{
    flush();
}

void RecordingAmplitudeClient::track(const QString &eventType,
                                     const std::optional<QMap<QString, QString>> &eventProperties)
{
    QJsonObject event{{QStringLiteral("event_type"), eventType}};
    if (eventProperties)
        event.insert(QStringLiteral("event_properties"), textObject(*eventProperties));
    enqueue(event);
}

void RecordingAmplitudeClient::identifySet(const QString &property, const QString &value)
{
    const QJsonObject set{{property, value}};
    enqueue(QJsonObject{
        {QStringLiteral("event_type"), QStringLiteral("$identify")},
        {QStringLiteral("user_properties"), QJsonObject{{QStringLiteral("$set"), set}}},
    });
}

void RecordingAmplitudeClient::enqueue(const QJsonObject &event)
{
    QMutexLocker lock(&m_mutex);
    m_queue.append(event);
    // An event whose line on disk was cut short, or never written, goes again
    // whole, ahead of the new one.
    m_unwrittenPending.append(event);
    while (!m_unwrittenPending.isEmpty() && m_pending.append(m_unwrittenPending.first()))
        m_unwrittenPending.removeFirst();
    if (m_queue.size() >= m_configuration.flushQueueSize)
        upload();
}

void RecordingAmplitudeClient::flush()
{
    QMutexLocker lock(&m_mutex);
    upload();
}

void RecordingAmplitudeClient::upload()
{
    if (m_queue.isEmpty())
        return;
    // Events whose upload failed stay queued, and on disk, for the next try.
    if (!m_file.append(m_queue))
        return;
    m_pending.clear();
    m_queue.clear();
    m_unwrittenPending.clear();
}
