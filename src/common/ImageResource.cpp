/*
 * Looks image names up in the bundle and either answers metadata from the entry or renders its SVG
 * artwork into a premultiplied image, optionally recoloured. A miss never fails the caller: every
 * query but exists() warns and returns an empty value, and rendering returns a transparent image
 * of the asked size.
 */
#include "common/ImageResource.h"

#include "common/KeptValues.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

const ResourceBundle::ImageEntry *findOrWarn(const ImageResource &resource)
{
    const ResourceBundle::ImageEntry *entry = resource.bundle->image(resource.name);
    if (!entry)
        qCWarning(lcResources) << "Unknown image resource" << resource.name;
    return entry;
}

QImage transparentImage(QSize pixelSize, qreal devicePixelRatio)
{
    // Clamped to at least 1×1, so an empty or zero size still gives a usable image rather than a
    // null one.
    QImage image(pixelSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // With the ratio set, the image reports its logical size; for example 48×48 pixels at ratio 2
    // is 24×24 logical.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// The artwork's own size, read from its file once: every bubble asks for it
// each time it is drawn, from the render thread as well as the main one.
QSize defaultSizeOf(const QString &filePath)
{
    static KeptValues<QString, QSize> sizes;
    return sizes.get(filePath, [&] { return QSvgRenderer(filePath).defaultSize(); });
}

} // namespace

bool ImageResource::exists() const
{
    // The only query that does not warn on a missing name, so callers can probe with it first.
    return bundle->image(name) != nullptr;
}

bool ImageResource::isTemplate() const
{
    const ResourceBundle::ImageEntry *entry = findOrWarn(*this);
    // A missing entry counts as not a template.
    return entry && entry->isTemplate;
}

QSize ImageResource::naturalSize() const
{
    const ResourceBundle::ImageEntry *entry = findOrWarn(*this);
    return entry ? defaultSizeOf(entry->filePath) : QSize();
}

QMargins ImageResource::capInsets() const
{
    const ResourceBundle::ImageEntry *entry = findOrWarn(*this);
    return entry ? entry->capInsets : QMargins();
}

QUrl ImageResource::url() const
{
    const ResourceBundle::ImageEntry *entry = findOrWarn(*this);
    if (!entry)
        return {};
    // Resource paths such as ":/images/x.svg" become "qrc:/images/x.svg"; any other path is taken
    // as a local file.
    if (entry->filePath.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + entry->filePath);
    return QUrl::fromLocalFile(entry->filePath);
}

QImage ImageResource::image(QSize logicalSize, qreal devicePixelRatio,
                            const std::optional<QColor> &tint) const
{
    // A zero or negative ratio is taken as 1, so the pixel size below never collapses or flips.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const ResourceBundle::ImageEntry *entry = findOrWarn(*this);
    if (!entry)
        return transparentImage(logicalSize * ratio, ratio);

    QSvgRenderer renderer(entry->filePath);
    if (!renderer.isValid()) {
        qCWarning(lcResources) << "Image resource" << name << "has unreadable artwork";
        return transparentImage(logicalSize * ratio, ratio);
    }
    // Only here is the natural size known; in the miss cases above an empty size falls to the 1×1
    // clamp instead.
    if (logicalSize.isEmpty())
        logicalSize = renderer.defaultSize();

    // Pixel size is logical size times ratio, for example 24×24 at 2.0 gives 48×48, and the
    // painter draws in logical units because the image carries the ratio.
    QImage image = transparentImage(logicalSize * ratio, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)));
    if (tint) {
        // Keep the artwork's coverage, replace its colours.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Each pixel keeps its alpha and takes the tint, so a half-covered edge pixel becomes the
        // tint at half opacity.
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(logicalSize)), *tint);
    }
    return image;
}
