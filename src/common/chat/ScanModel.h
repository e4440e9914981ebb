#pragma once

#include <QImage>
#include <QMetaType>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// A scanned photo handed to the chat; every hand-over has an identity of its own.
struct ScanModel
{
    Q_GADGET
    QML_VALUE_TYPE(scanModel)
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QImage image MEMBER image)

public:
    QUuid id;
    QImage image;

    // The photo under a new identity.
    static ScanModel make(const QImage &image) { return ScanModel{QUuid::createUuid(), image}; }
};
