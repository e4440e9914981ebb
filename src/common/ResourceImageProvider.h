#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

// Serves catalogue images to QML as "image://varlo/<path>", for instance
// "image://varlo/TabBar/Scan?tint=%23FF3B30": with a tint every opaque pixel
// takes that colour, as template images do in their place of use. Without a
// requested size the image comes at its natural size.
class ResourceImageProvider : public QQuickImageProvider
{
public:
    static constexpr auto providerId = "varlo";

    ResourceImageProvider();

    // Adds the provider to the engine unless one is already there.
    static void installInto(QQmlEngine &engine);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
