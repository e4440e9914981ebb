#pragma once

#include "formulo/FittedTextItem.h"
#include "formulo/MarkdownDocument.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace Formulo {

// A Markdown paragraph of an answer, drawn with the default theme at the
// given font size in the foreground colour.
class MarkdownView : public FittedTextItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Points; 0 stands for the body text style.
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
    // A page's own theme; answers leave these unset. Weights are QFont::Weight
    // values, 0 for the default.
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight NOTIFY themeChanged)
    Q_PROPERTY(QColor codeColor READ codeColor WRITE setCodeColor NOTIFY themeChanged)
    Q_PROPERTY(int codeWeight READ codeWeight WRITE setCodeWeight NOTIFY themeChanged)
    Q_PROPERTY(bool htmlLineBreaks READ htmlLineBreaks WRITE setHtmlLineBreaks NOTIFY themeChanged)
    Q_PROPERTY(bool centred READ centred WRITE setCentred NOTIFY themeChanged)
    // Points added between letters (negative to tighten).
    Q_PROPERTY(qreal letterSpacing READ letterSpacing WRITE setLetterSpacing NOTIFY themeChanged)

public:
    explicit MarkdownView(QQuickItem *parent = nullptr);
    ~MarkdownView() override;

    QString text() const { return markdown; }
    void setText(const QString &text);
    qreal fontSize() const { return size; }
    void setFontSize(qreal fontSize);
    QColor color() const { return foreground; }
    void setColor(const QColor &color);
    QColor linkColor() const { return link; }
    void setLinkColor(const QColor &color);

    int fontWeight() const { return weight; }
    void setFontWeight(int fontWeight);
    QColor codeColor() const { return theme.codeForeground; }
    void setCodeColor(const QColor &color);
    int codeWeight() const { return theme.codeWeight; }
    void setCodeWeight(int weight);
    bool htmlLineBreaks() const { return theme.htmlLineBreaks; }
    void setHtmlLineBreaks(bool breaks);
    bool centred() const { return theme.alignment == Qt::AlignHCenter; }
    void setCentred(bool centred);
    qreal letterSpacing() const { return spacing; }
    void setLetterSpacing(qreal letterSpacing);

    const MarkdownDocument *document() const { return built.get(); }

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void fontSizeChanged();
    void colorChanged();
    void linkColorChanged();
    void themeChanged();

protected:
    void componentComplete() override;
    bool hasText() const override { return built != nullptr; }
    void wrapTextAt(qreal width) override { built->setWidth(width); }
    qreal textLaidOutWidth() const override { return built->laidOutWidth(); }
    qreal textHeight() const override { return built->height(); }

private:
    void rebuild();

    QString markdown;
    qreal size = 0;
    QColor foreground = Qt::black;
    QColor link = QColor(0x2f, 0x7c, 0xf6);
    int weight = 0;
    qreal spacing = 0;
    // Only the page-theme fields of the style are used from this.
    MarkdownDocument::Style theme;
    std::unique_ptr<MarkdownDocument> built;
};

} // namespace Formulo
