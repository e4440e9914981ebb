#include "support/RatioScreens.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryFile>

namespace RatioScreens {

namespace {

// Qt scales a screen by its logical DPI over the base DPI, which is what
// gives its windows their device pixel ratio; sizes are in device pixels.
QJsonObject screenAt(int left, qreal ratio)
{
    const int side = int(2000 * ratio);
    return QJsonObject{{QStringLiteral("name"), QStringLiteral("ratio-%1").arg(ratio)},
                       {QStringLiteral("x"), left},
                       {QStringLiteral("y"), 0},
                       {QStringLiteral("width"), side},
                       {QStringLiteral("height"), side},
                       {QStringLiteral("logicalDpi"), 96 * ratio},
                       {QStringLiteral("logicalBaseDpi"), 96},
                       {QStringLiteral("dpr"), 1}};
}

} // namespace

bool install()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return false;
    // Read once by the platform when the application starts; kept for the process.
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/varlo-screens-XXXXXX.json"));
    if (!config.open())
        return false;
    QJsonArray screens;
    int left = 0;
    for (const qreal ratio : ratios()) {
        screens.append(screenAt(left, ratio));
        left += int(2000 * ratio);
    }
    config.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), screens}}).toJson());
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    return true;
}

QList<qreal> ratios()
{
    return {1.0, 2.0};
}

QScreen *screen(qreal ratio)
{
    for (QScreen *candidate : QGuiApplication::screens()) {
        if (qFuzzyCompare(candidate->devicePixelRatio(), ratio))
            return candidate;
    }
    return nullptr;
}

} // namespace RatioScreens
