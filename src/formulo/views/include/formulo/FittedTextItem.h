#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace Formulo {

class SightWatch;

// Painted text that wraps at the item's width and can be measured at another
// width first, so a container can hug it. Subclasses make the text; this
// decides when it is laid out, and gives its pixels up while out of sight.
class FittedTextItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    // Where set (not negative), the text is measured wrapped at this width
    // and `contentWidth` is its widest line, so a container can hug it.
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentWidthChanged)

public:
    explicit FittedTextItem(QQuickItem *parent = nullptr);
    ~FittedTextItem() override;

    qreal availableWidth() const { return available; }
    void setAvailableWidth(qreal width);
    qreal contentWidth() const { return fitted; }

signals:
    void availableWidthChanged();
    void contentWidthChanged();

protected:
    // The text was made anew: measure it and lay it out.
    void textRemade();

    virtual bool hasText() const = 0;
    // Wraps the text at this width; a negative one leaves it unwrapped.
    virtual void wrapTextAt(qreal width) = 0;
    virtual qreal textLaidOutWidth() const = 0;
    virtual qreal textHeight() const = 0;
    // After each layout at the item's width.
    virtual void textLaidOut() {}

    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void measure();
    void layOut();

    qreal available = -1;
    qreal fitted = 0;
    bool laidOut = false;
    std::unique_ptr<SightWatch> sight;
};

} // namespace Formulo
