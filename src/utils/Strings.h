/*
 * Declares a QML singleton whose invokable methods forward to the text helpers, so QML views apply
 * the same rules as C++.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text helpers for QML views.
class Strings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Strings(QObject *parent = nullptr);

    Q_INVOKABLE bool isBlank(const QString &text) const;
    Q_INVOKABLE QString capitalized(const QString &text) const;
};
