#include "views/Common/NineSliceImage.h"

#include "common/ImageResource.h"
#include "common/KeptValues.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <array>
#include <memory>

namespace {

// Holds the artwork's texture for the nine image nodes below it.
class NineSliceNode : public QSGNode
{
public:
    std::unique_ptr<QSGTexture> texture;
    std::array<QSGImageNode *, 9> slices{};
};

// The three spans of one axis: the leading cap, the stretched middle and
// the trailing cap. Caps too wide for the length share it in proportion.
std::array<qreal, 4> cuts(qreal length, qreal leading, qreal trailing)
{
    const qreal caps = leading + trailing;
    if (caps > length && caps > 0) {
        leading *= length / caps;
        trailing *= length / caps;
    }
    return {0, leading, length - trailing, length};
}

// The artwork drawn at its natural size, once for each ratio and tint: every
// bubble of a chat shows the same few, and drawing the artwork anew for each
// row took a share of the time a row takes to be made.
QImage drawnArtwork(const ImageResource &resource, QSize natural, qreal ratio, const std::optional<QColor> &tint)
{
    static KeptValues<QString, QImage> drawn;
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(resource.name)
                            .arg(ratio)
                            .arg(tint ? tint->name(QColor::HexArgb) : QString());
    return drawn.get(key, [&] { return resource.image(natural, ratio, tint); });
}

} // namespace

NineSliceImage::NineSliceImage(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void NineSliceImage::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    artworkChanged();
    emit nameChanged();
}

void NineSliceImage::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    artworkChanged();
    emit tintChanged();
}

void NineSliceImage::artworkChanged()
{
    m_artworkChanged = true;
    update();
}

void NineSliceImage::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Moved to a screen of another ratio: drawn again at that ratio.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        artworkChanged();
    QQuickItem::itemChange(change, value);
}

QSGNode *NineSliceImage::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const ImageResource resource(m_name);
    const QSize natural = m_name.isEmpty() ? QSize() : resource.naturalSize();
    if (natural.isEmpty() || width() <= 0 || height() <= 0) {
        delete oldNode;
        m_artworkChanged = true;
        return nullptr;
    }

    auto *node = static_cast<NineSliceNode *>(oldNode);
    if (!node) {
        node = new NineSliceNode;
        for (QSGImageNode *&slice : node->slices) {
            slice = window()->createImageNode();
            slice->setFiltering(QSGTexture::Linear);
            node->appendChildNode(slice);
        }
        m_artworkChanged = true;
    }

    const qreal ratio = window()->effectiveDevicePixelRatio();
    if (m_artworkChanged) {
        const std::optional<QColor> tint = m_tint.alpha() > 0 ? std::optional(m_tint) : std::nullopt;
        node->texture.reset(window()->createTextureFromImage(drawnArtwork(resource, natural, ratio, tint)));
        for (QSGImageNode *slice : node->slices)
            slice->setTexture(node->texture.get());
        m_artworkChanged = false;
    }

    // The caps in points on the item, and in the texture's pixels.
    const QMargins insets = resource.capInsets();
    const QSizeF pixels = node->texture->textureSize();
    const qreal scaleX = pixels.width() / natural.width();
    const qreal scaleY = pixels.height() / natural.height();
    const auto targetX = cuts(width(), insets.left(), insets.right());
    const auto targetY = cuts(height(), insets.top(), insets.bottom());
    const auto sourceX = cuts(pixels.width(), insets.left() * scaleX, insets.right() * scaleX);
    const auto sourceY = cuts(pixels.height(), insets.top() * scaleY, insets.bottom() * scaleY);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            QSGImageNode *slice = node->slices[row * 3 + column];
            slice->setRect(QRectF(QPointF(targetX[column], targetY[row]),
                                  QPointF(targetX[column + 1], targetY[row + 1])));
            slice->setSourceRect(QRectF(QPointF(sourceX[column], sourceY[row]),
                                        QPointF(sourceX[column + 1], sourceY[row + 1])));
        }
    }
    return node;
}
