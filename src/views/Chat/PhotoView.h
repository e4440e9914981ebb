#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A photo of the conversation, scaled to fit, in a 19-point rounded frame
// with a faint outline. Its implicit size keeps the photo's proportions
// within maxWidth and 200 points of height.
class PhotoView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(qreal maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxWidthChanged)

public:
    explicit PhotoView(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    qreal maxWidth() const { return m_maxWidth; }
    void setMaxWidth(qreal width);

    void paint(QPainter *painter) override;

signals:
    void imageChanged();
    void maxWidthChanged();

private:
    void updateImplicitSize();

    QImage m_image;
    qreal m_maxWidth = 300;
};
