#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A catalogue image used as a stencil filled with the mint gradient, at the
// screen's pixel ratio: a settings row's picture.
class GradientImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The image's catalogue path, such as "Icons/star".
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY darkChanged)

public:
    explicit GradientImage(QQuickItem *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

signals:
    void pathChanged();
    void darkChanged();

private:
    QString m_path;
    bool m_dark = true;
};
