#pragma once

#include "formulo/InlineText.h"
#include "formulo/InlineTextLayout.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace Formulo {

class SightWatch;

// Running text with inline equation images, drawn in the foreground colour.
// Reads the image rendering, error and block modes in force where it stands.
class InlineTextItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    // Points; 0 stands for the body text style.
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
    // Where set (not negative), the lines are measured wrapped at this width
    // and `contentWidth` is the widest of them, so a container can hug them.
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentWidthChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY layoutChanged)

public:
    explicit InlineTextItem(QQuickItem *parent = nullptr);
    ~InlineTextItem() override;

    qreal fontSize() const { return size; }
    void setFontSize(qreal fontSize);
    QColor color() const { return foreground; }
    void setColor(const QColor &color);
    int lineCount() const;
    qreal availableWidth() const { return available; }
    void setAvailableWidth(qreal width);
    qreal contentWidth() const { return fitted; }
    QString plainText() const { return InlineText::plainText(composed); }

    void paint(QPainter *painter) override;

signals:
    void fontSizeChanged();
    void colorChanged();
    void layoutChanged();
    void availableWidthChanged();
    void contentWidthChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    virtual QList<InlinePiece> makePieces(const InlineTextOptions &options) const = 0;
    // The pieces' inputs changed: compose them again.
    void invalidate();

    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    InlineTextOptions currentOptions() const;
    void settingsChanged();
    void compose();
    void layOutAt(qreal width);
    void measure();
    void layOut();

    qreal size = 0;
    qreal available = -1;
    qreal fitted = 0;
    bool laidOut = false;
    QColor foreground = Qt::black;
    QList<InlinePiece> composed;
    std::optional<InlineTextOptions> composedWith;
    std::unique_ptr<InlineTextLayout> layout;
    std::unique_ptr<SightWatch> sight;
};

} // namespace Formulo
