#pragma once

#include <QObject>
#include <QSizeF>
#include <QTextObjectInterface>

namespace Formulo {

// An inline object that only reserves an image's width in a line; the image
// itself is drawn by InlineTextLayout, which places it against the baseline.
class ImageSpace : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int objectType = QTextFormat::UserObject + 1;
    static constexpr int widthProperty = QTextFormat::UserProperty + 1;

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        return {format.doubleProperty(widthProperty), 0};
    }

    void drawObject(QPainter *, const QRectF &, QTextDocument *, int, const QTextFormat &) override {}
};

} // namespace Formulo
