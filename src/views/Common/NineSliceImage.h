#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A catalogue image stretched to the item's size by its cap insets: the
// corners keep their size in points, the edges and the middle stretch. The
// artwork is drawn at the window's device pixel ratio, so it stays sharp on
// a dense screen; a template image takes `tint`.
class NineSliceImage : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The image's catalogue path, such as "MessageBubble/User".
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The colour of every opaque pixel; transparent keeps the artwork's own.
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)

public:
    explicit NineSliceImage(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);

signals:
    void nameChanged();
    void tintChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void artworkChanged();

    QString m_name;
    QColor m_tint = Qt::transparent;
    bool m_artworkChanged = true;
};
