#pragma once

#include "formulo/FittedTextItem.h"
#include "formulo/InlineText.h"
#include "formulo/InlineTextLayout.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace Formulo {

// Running text with inline equation images, drawn in the foreground colour.
// Reads the image rendering, error and block modes in force where it stands.
class InlineTextItem : public FittedTextItem
{
    Q_OBJECT
    QML_ANONYMOUS
    // Points; 0 stands for the body text style.
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY layoutChanged)

public:
    explicit InlineTextItem(QQuickItem *parent = nullptr);
    ~InlineTextItem() override;

    qreal fontSize() const { return size; }
    void setFontSize(qreal fontSize);
    QColor color() const { return foreground; }
    void setColor(const QColor &color);
    int lineCount() const;
    QString plainText() const { return InlineText::plainText(composed); }

    void paint(QPainter *painter) override;

signals:
    void fontSizeChanged();
    void colorChanged();
    void layoutChanged();

protected:
    virtual QList<InlinePiece> makePieces(const InlineTextOptions &options) const = 0;
    // The pieces' inputs changed: compose them again.
    void invalidate();

    void componentComplete() override;
    bool hasText() const override { return composedWith.has_value(); }
    void wrapTextAt(qreal width) override;
    qreal textLaidOutWidth() const override { return layout->laidOutWidth(); }
    qreal textHeight() const override { return layout->height(); }
    void textLaidOut() override { emit layoutChanged(); }

private:
    InlineTextOptions currentOptions() const;
    void settingsChanged();
    void compose();

    qreal size = 0;
    QColor foreground = Qt::black;
    QList<InlinePiece> composed;
    std::optional<InlineTextOptions> composedWith;
    std::unique_ptr<InlineTextLayout> layout;
};

} // namespace Formulo
