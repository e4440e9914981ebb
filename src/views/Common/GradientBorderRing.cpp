/*
 * Draws the gradient border as a band. The software scene graph uses a QPainter render node. Other
 * backends use a geometry node with one colour per vertex from GradientRingGeometry. Radius, line
 * width and size changes set m_reshaped so the triangles are rebuilt. Colour changes and the
 * motion's pointsChanged only recolour the existing vertices on the next update.
 */
#include "views/Common/GradientBorderRing.h"

#include "views/Common/GradientRingGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <algorithm>

namespace {

// A copy of the item's state, set on each update, so render reads only the node's own data.
struct RingLook
{
    QSizeF size;
    qreal cornerRadius = 0;
    qreal lineWidth = 0;
    QColor startColor;
    QColor endColor;
    QPointF start; // unit coordinates of the centred square
    QPointF end;
};

// The software scene graph draws no geometry of our own: there the band is
// filled with QPainter's gradient, which clamps past its ends the same way.
class PaintedRingNode : public QSGRenderNode
{
public:
    explicit PaintedRingNode(QQuickWindow *window) : m_window(window) {}

    RingLook look;

    // Reports no changed graphics state, and promises to draw only inside rect().
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return QRectF(QPointF(), look.size); }

    void render(const RenderState *state) override
    {
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter || look.size.isEmpty())
            return;
        const QRegion *clip = state->clipRegion();
        // The scene graph's clip replaces whatever the painter held. The square is intersected
        // with it below.
        if (clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        // Maps item coordinates to the window, so the band is drawn in the item's own units.
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);

        const qreal w = look.size.width();
        const QRectF square(0, (look.size.height() - w) / 2, w, w);
        painter->setClipRect(square, Qt::IntersectClip);
        // The radius is limited to half the shorter side: a 100×40 area with radius 30 uses 20.
        const qreal radius = std::clamp<qreal>(look.cornerRadius, 0, std::min(w, look.size.height()) / 2);
        QPainterPath band;
        // With odd-even filling, the inner rounded rectangle becomes a hole, leaving only the
        // band.
        band.setFillRule(Qt::OddEvenFill);
        band.addRoundedRect(QRectF(QPointF(), look.size), radius, radius);
        // The inner corners shrink by the line width, but never below zero.
        const qreal inner = std::max<qreal>(0, radius - look.lineWidth);
        band.addRoundedRect(QRectF(QPointF(), look.size).adjusted(look.lineWidth, look.lineWidth, -look.lineWidth,
                                                                  -look.lineWidth),
                            inner, inner);
        // Unit points map onto the centred square. For a 100×300 area the square starts at y =
        // 100, so (0.5, 0) lands at (50, 100).
        QLinearGradient gradient(square.topLeft() + look.start * w, square.topLeft() + look.end * w);
        gradient.setColorAt(0, look.startColor);
        gradient.setColorAt(1, look.endColor);
        painter->fillPath(band, gradient);
    }

private:
    QQuickWindow *m_window;
};

QSGGeometry::ColoredPoint2D vertex(const QPointF &point, const QColor &color)
{
    // Premultiplying by alpha: red 255 at alpha 128 is stored as 255 × 128 / 255 = 128.
    QSGGeometry::ColoredPoint2D v;
    // The material takes premultiplied colours.
    const QRgb rgba = color.rgba();
    const int alpha = qAlpha(rgba);
    v.set(float(point.x()), float(point.y()), uchar(qRed(rgba) * alpha / 255), uchar(qGreen(rgba) * alpha / 255),
          uchar(qBlue(rgba) * alpha / 255), uchar(alpha));
    return v;
}

QColor mix(const QColor &a, const QColor &b, qreal f)
{
    // Blends each channel and alpha linearly: f = 0 gives a, f = 1 gives b, and 0.5 gives the
    // midpoint.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
                            float(a.blueF() + (b.blueF() - a.blueF()) * f),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * f));
}

} // namespace

GradientBorderRing::GradientBorderRing(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag updatePaintNode is never called.
    setFlag(ItemHasContents);
}

void GradientBorderRing::setMotion(BorderGradientMotion *motion)
{
    if (m_motion == motion)
        return;
    // The previous motion's steps stop driving updates.
    disconnect(m_motionSteps);
    m_motion = motion;
    if (motion)
        m_motionSteps = connect(motion, &BorderGradientMotion::pointsChanged, this, &QQuickItem::update);
    update();
    emit motionChanged();
}

void GradientBorderRing::setStartColor(const QColor &color)
{
    if (m_startColor == color)
        return;
    // Colours are recomputed on every update, so the triangles are kept.
    m_startColor = color;
    update();
    emit colorsChanged();
}

void GradientBorderRing::setEndColor(const QColor &color)
{
    if (m_endColor == color)
        return;
    m_endColor = color;
    update();
    emit colorsChanged();
}

void GradientBorderRing::setCornerRadius(qreal radius)
{
    if (m_cornerRadius == radius)
        return;
    m_cornerRadius = radius;
    // Radius and line width change the band's outline, so the triangles must be rebuilt.
    reshape();
    emit shapeChanged();
}

void GradientBorderRing::setLineWidth(qreal width)
{
    if (m_lineWidth == width)
        return;
    m_lineWidth = width;
    reshape();
    emit shapeChanged();
}

void GradientBorderRing::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a new size changes the band; moving the item does not.
    if (newGeometry.size() != oldGeometry.size())
        reshape();
}

void GradientBorderRing::reshape()
{
    // The flag is read and cleared by updateVertexNode.
    m_reshaped = true;
    update();
}

QSGNode *GradientBorderRing::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    // Returning null removes the node. A later non-empty size builds a new one.
    if (width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    // The cast in each branch relies on the node having come from that same branch earlier.
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return updatePaintedNode(node);
    return updateVertexNode(node);
}

QSGNode *GradientBorderRing::updatePaintedNode(QSGNode *node)
{
    auto *painted = static_cast<PaintedRingNode *>(node);
    if (!painted)
        painted = new PaintedRingNode(window());
    painted->look = {size(), m_cornerRadius, m_lineWidth, m_startColor, m_endColor,
                     m_motion ? m_motion->startPoint() : QPointF(), m_motion ? m_motion->endPoint() : QPointF(1, 1)};
    // Marks the node dirty so the renderer redraws it with the new look.
    painted->markDirty(QSGNode::DirtyMaterial);
    return painted;
}

QSGNode *GradientBorderRing::updateVertexNode(QSGNode *node)
{
    auto *band = static_cast<QSGGeometryNode *>(node);
    if (!band) {
        band = new QSGGeometryNode;
        // Starts with no vertices; reshaping allocates them. Stream use suits vertex data
        // rewritten on every update.
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        geometry->setVertexDataPattern(QSGGeometry::StreamPattern);
        band->setGeometry(geometry);
        band->setFlag(QSGNode::OwnsGeometry);
        band->setMaterial(new QSGVertexColorMaterial);
        band->setFlag(QSGNode::OwnsMaterial);
    }
    // The geometry is resized to one vertex per triangle corner, since no index list is used.
    if (m_reshaped) {
        m_triangles = GradientRingGeometry::triangles(size(), m_cornerRadius, m_lineWidth);
        band->geometry()->allocate(int(m_triangles.size()));
        m_reshaped = false;
    }
    const QPointF start = m_motion ? m_motion->startPoint() : QPointF();
    const QPointF end = m_motion ? m_motion->endPoint() : QPointF(1, 1);
    QSGGeometry::ColoredPoint2D *vertices = band->geometry()->vertexDataAsColoredPoint2D();
    for (qsizetype i = 0; i < m_triangles.size(); ++i) {
        // Each vertex gets its position along the gradient and a colour mixed to match. The
        // renderer blends colours across each triangle.
        const qreal at = GradientRingGeometry::gradientPosition(m_triangles[i], size(), start, end);
        vertices[i] = vertex(m_triangles[i], mix(m_startColor, m_endColor, at));
    }
    // The vertex colours were rewritten, so the geometry must be uploaded again.
    band->markDirty(QSGNode::DirtyGeometry);
    return band;
}
