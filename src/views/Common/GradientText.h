#pragma once

#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Plain text whose letters are painted with a catalogue gradient laid over
// the text's own bounds. Wraps at word boundaries when narrower than the text.
struct LinearGradient;

class GradientText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(Gradient gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)

public:
    enum Gradient { Mint, Aurora, MintDiagonal };
    Q_ENUM(Gradient)

    explicit GradientText(QQuickItem *parent = nullptr);

    // The shared gradient a value names; other painted items use the same names.
    static const LinearGradient &catalogueGradient(Gradient gradient);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    Gradient gradient() const { return m_gradient; }
    void setGradient(Gradient gradient);
    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void fontChanged();
    void gradientChanged();
    void darkChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QRectF textBounds(qreal width) const;
    void relayout();

    QString m_text;
    QFont m_font;
    Gradient m_gradient = Mint;
    bool m_dark = true;
};
