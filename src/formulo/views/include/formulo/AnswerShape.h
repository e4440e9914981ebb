/*
 * Keeps a screen's named answer shape as QML properties: the name in its own field, and the width,
 * font size, colour and maximum height in one AnswerLayoutOptions. Every option setter goes
 * through assign, so one changed signal covers all five properties, and each real change is
 * followed by publish.
 */
#pragma once

#include "formulo/AnswerLayout.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace Formulo {

// The way a screen shows answers, named while the screen lives, so an answer
// can be laid out that way before its view is made (AnswerLayouts::shape).
class AnswerShape : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal maxHeight READ maxHeight WRITE setMaxHeight NOTIFY changed)

public:
    explicit AnswerShape(QObject *parent = nullptr);
    ~AnswerShape() override;

    QString name() const { return shapeName; }
    void setName(const QString &name);
    qreal width() const { return options.width; }
    void setWidth(qreal width) { assign(options.width, width); }
    qreal fontSize() const { return options.fontSize; }
    void setFontSize(qreal fontSize) { assign(options.fontSize, fontSize); }
    QColor color() const { return options.color; }
    void setColor(const QColor &color) { assign(options.color, color); }
    qreal maxHeight() const { return options.maxHeight; }
    void setMaxHeight(qreal maxHeight) { assign(options.maxHeight, maxHeight); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    // Skips equal values, so setting width to 200 twice emits and publishes once; the field is
    // stored before both, so changed listeners and publish read the new value.
    template<typename T>
    void assign(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
        publish();
    }
    void publish();

    QString shapeName;
    AnswerLayoutOptions options;
    // Starts false; QML calls componentComplete only after it has set the initial properties.
    bool complete = false;
};

} // namespace Formulo
