/*
 * Backs the QML singleton. The engine's create call installs the image provider, and color maps
 * the dark flag to a ColorScheme for ColorResource. Each image query builds an ImageResource from
 * the path on every call, with nothing cached.
 */
#include "common/Resources.h"

#include "common/ColorResource.h"
#include "common/ImageResource.h"
#include "common/ResourceImageProvider.h"

#include <QQmlEngine>

Resources *Resources::create(QQmlEngine *engine, QJSEngine *)
{
    ResourceImageProvider::installInto(*engine);
    return new Resources;
}

void Resources::setDark(bool dark)
{
    // Emitting only on a real change keeps bindings on dark from re-evaluating needlessly.
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

QColor Resources::color(const QString &path, bool dark) const
{
    return ColorResource(path).color(dark ? ColorScheme::dark : ColorScheme::light);
}

QUrl Resources::image(const QString &path, const QColor &tint) const
{
    const ImageResource resource(path);
    if (!resource.exists())
        qCWarning(lcResources) << "Unknown image resource" << path;
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QLatin1String(ResourceImageProvider::providerId));
    url.setPath(QLatin1Char('/') + path);
    if (tint.isValid())
        url.setQuery(QStringLiteral("tint=%1").arg(
            QString::fromLatin1(QUrl::toPercentEncoding(tint.name(QColor::HexArgb)))));
    return url;
}

bool Resources::isTemplate(const QString &path) const
{
    return ImageResource(path).isTemplate();
}

QSize Resources::imageSize(const QString &path) const
{
    return ImageResource(path).naturalSize();
}

QVariantMap Resources::capInsets(const QString &path) const
{
    const QMargins insets = ImageResource(path).capInsets();
    return {{QStringLiteral("left"), insets.left()},
            {QStringLiteral("top"), insets.top()},
            {QStringLiteral("right"), insets.right()},
            {QStringLiteral("bottom"), insets.bottom()}};
}
