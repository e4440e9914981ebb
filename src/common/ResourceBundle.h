#pragma once

#include <QColor>
#include <QHash>
#include <QLoggingCategory>
#include <QMargins>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcResources)

// The catalogue of named colours and images that ships with the app, read
// from one root folder: "Colors.json" (path -> light and dark value),
// "Images.json" (path -> how the image is drawn) and the artwork itself under
// "images/<path>.svg". Paths are matched exactly, case included.
class ResourceBundle
{
public:
    struct ColorEntry
    {
        QColor light;
        QColor dark;
    };

    struct ImageEntry
    {
        QString filePath;
        // A template image is drawn in one colour and takes the colour of
        // its place of use.
        bool isTemplate = false;
        // Edges that keep their size when the image is stretched.
        QMargins capInsets;
    };

    explicit ResourceBundle(const QString &root);
    ResourceBundle(const ResourceBundle &) = delete;
    ResourceBundle &operator=(const ResourceBundle &) = delete;

    // The app's own catalogue, loaded once on first use from any thread.
    static const ResourceBundle &app();

    QString root() const { return m_root; }

    // Null when the catalogue has no such path.
    const ColorEntry *color(const QString &path) const;
    const ImageEntry *image(const QString &path) const;

    // Every path of the catalogue, sorted.
    QStringList colorPaths() const;
    QStringList imagePaths() const;

private:
    void loadColors();
    void loadImages();

    QString m_root;
    QHash<QString, ColorEntry> m_colors;
    QHash<QString, ImageEntry> m_images;
};
