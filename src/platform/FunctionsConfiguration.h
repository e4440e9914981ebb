#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Where the app's callable cloud functions live: the project and region from the
// configuration shipped with the app, or a local emulator named by the environment.
struct FunctionsConfiguration
{
    QString projectId;
    QString region;
    // "host:port" of a local functions emulator; empty for the hosted functions.
    QString emulatorHost;

    static inline const QString resourcePath = QStringLiteral(":/config/CloudConfiguration.json");
    static inline const char *emulatorHostVariable = "VARLO_FUNCTIONS_EMULATOR_HOST";

    // The shipped configuration, pointed at the emulator when the environment names one.
    static FunctionsConfiguration fromAppResources();
    // {"projectId": "...", "region": "..."}; none when either is missing or malformed.
    static std::optional<FunctionsConfiguration> fromJson(const QByteArray &json);

    // https://<region>-<project>.cloudfunctions.net/<name>, or for the emulator
    // http://<host:port>/<project>/<region>/<name>; invalid when the parts are unusable.
    QUrl url(const QString &functionName) const;
};
