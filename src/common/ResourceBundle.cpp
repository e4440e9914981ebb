/*
 * Builds two catalogues once, from Colors.json and Images.json under the root. Colours are stored
 * as light and dark pairs. Images are stored as an SVG path with a template flag and cap insets.
 * An entry that fails validation is warned about under the resources logging category and left
 * out, so looking it up gives null, just like an unknown path. The app's bundle is a
 * function-local static over the ":/varlo/assets" resource root.
 */
#include "common/ResourceBundle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

Q_LOGGING_CATEGORY(lcResources, "varlo.resources")

namespace {

QJsonObject readCatalogueFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcResources) << "Cannot open resource catalogue" << fileName;
        // An unreadable or non-object catalogue yields an empty object, so the loader adds nothing
        // from it.
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCWarning(lcResources) << "Resource catalogue" << fileName
                               << "is not a JSON object:" << error.errorString();
        return {};
    }
    return document.object();
}

} // namespace

ResourceBundle::ResourceBundle(const QString &root)
    : m_root(root)
{
    loadColors();
    loadImages();
}

const ResourceBundle &ResourceBundle::app()
{
    static const ResourceBundle bundle(QStringLiteral(":/varlo/assets"));
    return bundle;
}

const ResourceBundle::ColorEntry *ResourceBundle::color(const QString &path) const
{
    const auto found = m_colors.constFind(path);
    // The pointer refers into m_colors. The hash is filled only by the constructor, so the entry
    // does not move afterwards.
    return found == m_colors.cend() ? nullptr : &found.value();
}

const ResourceBundle::ImageEntry *ResourceBundle::image(const QString &path) const
{
    const auto found = m_images.constFind(path);
    return found == m_images.cend() ? nullptr : &found.value();
}

QStringList ResourceBundle::colorPaths() const
{
    // The hash's order is arbitrary, so the keys are sorted to give a stable listing.
    QStringList paths = m_colors.keys();
    paths.sort();
    return paths;
}

QStringList ResourceBundle::imagePaths() const
{
    QStringList paths = m_images.keys();
    paths.sort();
    return paths;
}

void ResourceBundle::loadColors()
{
    const QJsonObject colors = readCatalogueFile(m_root + QStringLiteral("/Colors.json"));
    for (auto it = colors.begin(); it != colors.end(); ++it) {
        const QJsonObject values = it.value().toObject();
        // A missing "light" or "dark" member reads as an empty string. That makes an invalid
        // colour, and the entry is skipped below.
        const QColor light = QColor::fromString(values.value(QStringLiteral("light")).toString());
        const QColor dark = QColor::fromString(values.value(QStringLiteral("dark")).toString());
        if (!light.isValid() || !dark.isValid()) {
            qCWarning(lcResources) << "Colour resource" << it.key()
                                   << "lacks a valid light or dark value";
            continue;
        }
        m_colors.insert(it.key(), {light, dark});
    }
}

void ResourceBundle::loadImages()
{
    const QJsonObject images = readCatalogueFile(m_root + QStringLiteral("/Images.json"));
    for (auto it = images.begin(); it != images.end(); ++it) {
        const QJsonObject properties = it.value().toObject();
        ImageEntry entry;
        // Example: the key "Icons/star" maps to root + "/images/Icons/star.svg". The entry is kept
        // only if that file exists.
        entry.filePath = m_root + QStringLiteral("/images/") + it.key() + QStringLiteral(".svg");
        if (!QFile::exists(entry.filePath)) {
            qCWarning(lcResources) << "Image resource" << it.key() << "has no artwork at"
                                   << entry.filePath;
            continue;
        }
        // A missing "template" reads as false. Missing inset members read as 0, so an image
        // without "capInsets" gets zero margins.
        entry.isTemplate = properties.value(QStringLiteral("template")).toBool();
        const QJsonObject insets = properties.value(QStringLiteral("capInsets")).toObject();
        entry.capInsets = QMargins(insets.value(QStringLiteral("left")).toInt(),
                                   insets.value(QStringLiteral("top")).toInt(),
                                   insets.value(QStringLiteral("right")).toInt(),
                                   insets.value(QStringLiteral("bottom")).toInt());
        m_images.insert(it.key(), entry);
    }
}
