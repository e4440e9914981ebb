/*
 * Turns an image-provider id of the form "<path>?tint=<colour>" into a rendered catalogue image.
 * The path and optional tint are parsed out of the id, and a one-sided requested size is completed
 * from the artwork's aspect ratio. ImageResource then draws the result at a pixel ratio of 1.
 * installInto registers one instance per engine under providerId.
 */
#include "common/ResourceImageProvider.h"

#include "common/ImageResource.h"

#include <QQmlEngine>
#include <QUrlQuery>

#include <climits>

ResourceImageProvider::ResourceImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

void ResourceImageProvider::installInto(QQmlEngine &engine)
{
    // The engine owns a provider once it is added; this check stops a second install into the same
    // engine from adding another.
    if (!engine.imageProvider(QLatin1String(providerId)))
        engine.addImageProvider(QLatin1String(providerId), new ResourceImageProvider);
}

QImage ResourceImageProvider::requestImage(const QString &id, QSize *size,
                                           const QSize &requestedSize)
{
    // An unencoded "#" of the tint arrives as the start of a fragment.
    const QString request = QString(id).replace(QLatin1Char('#'), QLatin1String("%23"));
    // Without a "?" queryStart is -1 and left(-1) yields the whole id, so the id is the path as
    // is; for "TabBar/Scan?tint=%23FF3B30" the path is the first 11 characters, "TabBar/Scan".
    const qsizetype queryStart = request.indexOf(QLatin1Char('?'));
    const QString path = QUrl::fromPercentEncoding(request.left(queryStart).toUtf8());
    std::optional<QColor> tint;
    if (queryStart >= 0) {
        const QUrlQuery query(request.mid(queryStart + 1));
        const QString tintName = query.queryItemValue(QStringLiteral("tint"), QUrl::FullyDecoded);
        if (!tintName.isEmpty()) {
            tint = QColor::fromString(tintName);
            if (!tint->isValid()) {
                qCWarning(lcResources) << "Ignoring invalid tint" << tintName << "for" << path;
                tint.reset();
            }
        }
    }

    const ImageResource resource(path);
    QSize logicalSize = requestedSize;
    // Example: a natural size of 24x16 with a requested 48x0 is width-only and becomes 48x32; a
    // request with both sides set, or neither, is passed on unchanged.
    const bool widthOnly = requestedSize.width() > 0 && requestedSize.height() <= 0;
    const bool heightOnly = requestedSize.height() > 0 && requestedSize.width() <= 0;
    if (widthOnly || heightOnly) {
        // One side asked for: the other follows the artwork's aspect ratio.
        const QSize natural = resource.naturalSize();
        if (!natural.isEmpty())
            logicalSize = natural.scaled(widthOnly ? requestedSize.width() : INT_MAX,
                                         heightOnly ? requestedSize.height() : INT_MAX,
                                         Qt::KeepAspectRatio);
    }
    const QImage image = resource.image(logicalSize, 1.0, tint);
    if (size)
        *size = image.size();
    return image;
}
