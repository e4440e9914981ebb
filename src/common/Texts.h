#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The app's texts for QML views, by the same keys as LocalizedText, so no view
// spells out a text of its own.
class Texts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Texts(QObject *parent = nullptr);

    // The text of a key without arguments ("chat.dismiss.alert.title"). An unknown
    // key is a mistake in a view: it is logged and comes back as the key itself.
    Q_INVOKABLE QString text(const QString &key) const;

    // A text known only by its English wording: its translation when the
    // user's language has one, else the wording itself.
    Q_INVOKABLE QString wording(const QString &english) const;

    // The full answer's info row: "<n> words", the count without group
    // separators, and "<m> min read".
    Q_INVOKABLE QString wordCountText(int wordCount) const;
    Q_INVOKABLE QString readingTimeText(int readingTime) const;
};
