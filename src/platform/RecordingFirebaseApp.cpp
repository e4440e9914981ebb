/*
 * Stands in for the shared app object, recording logger levels and configuration calls as JSON
 * lines tagged by "type".
 */
#include "platform/RecordingFirebaseApp.h"

#include "platform/FunctionsConfiguration.h"

#include <QJsonObject>

FirebaseApp &FirebaseApp::shared()
{
    // One instance per process, created on first call.
    static RecordingFirebaseApp app;
    return app;
}

RecordingFirebaseApp::RecordingFirebaseApp(QString fileName)
    : m_file(std::move(fileName))
{
}

void RecordingFirebaseApp::setLoggerLevel(int level)
{
    m_file.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("loggerLevel")},
                              {QStringLiteral("level"), level}});
}

void RecordingFirebaseApp::configure()
{
    const FunctionsConfiguration configuration = FunctionsConfiguration::fromAppResources();
    // Only the project and region are written; an emulator host from the environment is not
    // recorded.
    m_file.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("configure")},
                              {QStringLiteral("projectId"), configuration.projectId},
                              {QStringLiteral("region"), configuration.region}});
}
