/*
 * Draws its image with the same aspect-fill mapping the crop arithmetic uses, so a rectangle in
 * item points covers the pixels shown there. setImage marks the texture stale and schedules a
 * repaint, and updatePaintNode uploads a new texture only when marked.
 */
#include "views/Scan/ImageFill.h"

#include "views/Scan/CropGeometry.h"

#include <QQuickWindow>
#include <QSGImageNode>

ImageFill::ImageFill(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void ImageFill::setImage(const QImage &image)
{
    m_image = image;
    m_imageChanged = true;
    emit imageChanged();
    update();
}

QSGNode *ImageFill::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    // Dropping the node and setting the flag means the node made for the next image gets a fresh
    // texture.
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        m_imageChanged = true;
        return nullptr;
    }
    auto *imageNode = static_cast<QSGImageNode *>(node);
    if (!imageNode) {
        imageNode = window()->createImageNode();
        // With ownership, the node deletes its texture when it is destroyed or given a new one, so
        // replaced frames do not pile up.
        imageNode->setOwnsTexture(true);
        imageNode->setFiltering(QSGTexture::Linear);
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        imageNode->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    // The part of the image the item shows: its own rectangle in image pixels.
    const QSizeF itemSize = size();
    // Worked out on every pass, because the item can be resized without a new image.
    imageNode->setSourceRect(CropGeometry::photoRect(QRectF(QPointF(0, 0), itemSize), QSizeF(m_image.size()), itemSize));
    imageNode->setRect(QRectF(QPointF(0, 0), itemSize));
    return imageNode;
}
