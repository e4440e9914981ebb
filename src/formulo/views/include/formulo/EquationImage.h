/*
 * A painted QML item that draws one ComponentImage, set through the image property, in the
 * foreground colour.
 */
#pragma once

#include "formulo/Renderer.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Lets ComponentImage be held in the QVariant that the image property passes to and from QML.
Q_DECLARE_METATYPE(Formulo::ComponentImage)

namespace Formulo {

class SightWatch;

// An equation's image at its own size; a template image takes `color`.
class EquationImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit EquationImage(QQuickItem *parent = nullptr);
    // Declared out of line because SightWatch is only forward-declared here, and unique_ptr needs
    // the complete type where it is destroyed.
    ~EquationImage() override;

    QVariant image() const { return QVariant::fromValue(shown); }
    void setImage(const QVariant &image);
    QColor color() const { return foreground; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

signals:
    void imageChanged();
    void colorChanged();

private:
    ComponentImage shown;
    QColor foreground = Qt::black;
    std::unique_ptr<SightWatch> sight;
};

} // namespace Formulo
