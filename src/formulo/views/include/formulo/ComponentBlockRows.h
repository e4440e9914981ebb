/*
 * Exposes the rows that BlockRows builds from a block list as a QML list model. The blocks, font
 * size, image rendering mode and error mode are its inputs, kept in private fields; the built rows
 * live in rowList and are reached through the roles, count or rows(). The font property shares
 * fontSizeChanged, so QML re-reads the font whenever fontSize changes.
 */
#pragma once

#include "formulo/BlockRows.h"

#include <QAbstractListModel>
#include <QFont>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace Formulo {

// The rows of the block views as a list model: roles kind ("text",
// "equationImage", "equationText"), block, image, imageWidth, imageHeight,
// text and equationIndex.
class ComponentBlockRows : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    // Points; 0 stands for the body text style.
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    // The font of the rows' plain texts.
    Q_PROPERTY(QFont font READ font NOTIFY fontSizeChanged)
    Q_PROPERTY(Formulo::ImageRenderingMode imageRenderingMode READ imageRenderingMode WRITE setImageRenderingMode
                   NOTIFY imageRenderingModeChanged)
    Q_PROPERTY(Formulo::ErrorMode errorMode READ errorMode WRITE setErrorMode NOTIFY errorModeChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)

public:
    // Roles start after Qt::UserRole so they never clash with Qt's own roles; roleNames gives QML
    // the names kind, block, image and so on.
    enum Role { KindRole = Qt::UserRole + 1, BlockRole, ImageRole, ImageWidthRole, ImageHeightRole, TextRole,
                EquationIndexRole };

    explicit ComponentBlockRows(QObject *parent = nullptr);

    // Returns the input blocks, not the built rows.
    QVariant blocks() const { return QVariant::fromValue(shown); }
    void setBlocks(const QVariant &blocks);
    qreal fontSize() const { return size; }
    void setFontSize(qreal fontSize);
    QFont font() const;
    ImageRenderingMode imageRenderingMode() const { return renderingMode; }
    void setImageRenderingMode(ImageRenderingMode mode);
    ErrorMode errorMode() const { return errors; }
    void setErrorMode(ErrorMode mode);
    // Follows rowList, so rowsChanged is its notifier.
    int count() const { return int(rowList.size()); }
    // Lets C++ read the rows directly, without going through the model's QVariant roles.
    const QList<BlockRow> &rows() const { return rowList; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void blocksChanged();
    void fontSizeChanged();
    void imageRenderingModeChanged();
    void errorModeChanged();
    void rowsChanged();

private:
    void rebuild();

    QList<ComponentBlock> shown;
    qreal size = 0;
    ImageRenderingMode renderingMode = ImageRenderingMode::templateImage;
    ErrorMode errors = ErrorMode::original;
    QList<BlockRow> rowList;
    // False until componentComplete; QML sets the initial properties before calling it.
    bool complete = false;
};

} // namespace Formulo
