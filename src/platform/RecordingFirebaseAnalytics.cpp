/*
 * Provides the shared analytics service as a recorder that writes events and user properties as
 * JSON lines whose "type" is "event" or "userProperty".
 */
#include "platform/RecordingFirebaseAnalytics.h"

#include <QJsonValue>

FirebaseAnalytics &FirebaseAnalytics::shared()
{
    // Made on first use, thread-safely under C++ static rules, writing to the default file.
    static RecordingFirebaseAnalytics service;
    return service;
}

RecordingFirebaseAnalytics::RecordingFirebaseAnalytics(QString fileName)
    : m_file(std::move(fileName))
{
}

void RecordingFirebaseAnalytics::logEvent(const QString &name,
                                          const std::optional<QMap<QString, QString>> &parameters)
{
    QJsonObject record{{QStringLiteral("type"), QStringLiteral("event")},
                       {QStringLiteral("name"), name}};
    // The parameters key appears only when a map was given; an empty map gives an empty object.
    if (parameters) {
        QJsonObject object;
        for (auto it = parameters->cbegin(); it != parameters->cend(); ++it)
            object.insert(it.key(), it.value());
        record.insert(QStringLiteral("parameters"), object);
    }
    m_file.append(record);
}

void RecordingFirebaseAnalytics::setUserProperty(const QString &name,
                                                 const std::optional<QString> &value)
{
    // A cleared property is recorded with a null value.
    m_file.append(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("userProperty")},
        {QStringLiteral("name"), name},
        {QStringLiteral("value"), value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null)},
    });
}
