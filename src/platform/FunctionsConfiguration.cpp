/*
 * Reads the project id and region from the bundled JSON resource and the emulator host from the
 * environment, and builds each function's URL from them. Every name must pass isPlainName before
 * it reaches a URL; when one fails, url returns an empty, invalid QUrl.
 */
#include "platform/FunctionsConfiguration.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Project ids, regions and function names end up in a host name or a path.
bool isPlainName(const QString &text)
{
    // A leading letter or digit, then letters, digits and hyphens: "us-central1" passes, while
    // "-x", "a.b" and "" fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9-]*$"));
    return pattern.match(text).hasMatch();
}

QUrl emulatorUrl(const QString &emulatorHost)
{
    const QUrl url(QStringLiteral("http://") + emulatorHost, QUrl::StrictMode);
    // Only host:port is accepted: "localhost:5001" passes, while a missing port, a path, user
    // info, a query or a fragment gives an empty URL.
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.path().isEmpty()
        || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    return url;
}

} // namespace

FunctionsConfiguration FunctionsConfiguration::fromAppResources()
{
    FunctionsConfiguration configuration;
    QFile file(resourcePath);
    if (file.open(QIODevice::ReadOnly)) {
        if (const auto shipped = fromJson(file.readAll()))
            configuration = *shipped;
        else
            qWarning("Cloud configuration %s is malformed", qPrintable(resourcePath));
    } else {
        qWarning("Cloud configuration %s is missing", qPrintable(resourcePath));
    }
    // An unset variable leaves emulatorHost empty, which selects the hosted https address.
    configuration.emulatorHost = qEnvironmentVariable(emulatorHostVariable);
    return configuration;
}

std::optional<FunctionsConfiguration> FunctionsConfiguration::fromJson(const QByteArray &json)
{
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const QString projectId = object.value(QStringLiteral("projectId")).toString();
    const QString region = object.value(QStringLiteral("region")).toString();
    if (!isPlainName(projectId) || !isPlainName(region))
        return std::nullopt;
    return FunctionsConfiguration{projectId, region, {}};
}

QUrl FunctionsConfiguration::url(const QString &functionName) const
{
    if (!isPlainName(projectId) || !isPlainName(region) || !isPlainName(functionName))
        return {};
    if (!emulatorHost.isEmpty()) {
        // Plain http only ever goes to an emulator the developer named.
        QUrl url = emulatorUrl(emulatorHost);
        if (url.isValid())
            url.setPath(QLatin1Char('/') + projectId + QLatin1Char('/') + region
                        + QLatin1Char('/') + functionName);
        return url;
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(region + QLatin1Char('-') + projectId + QStringLiteral(".cloudfunctions.net"));
    url.setPath(QLatin1Char('/') + functionName);
    return url;
}
