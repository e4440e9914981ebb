#pragma once

#include "common/chat/CategoryModel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the task picker's taps do. It keeps nothing: the root view decides
// what follows through the three signals.
class TypeViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The tiles of the grid, in their order (CategoryModel values).
    enum Tile { Maths = CategoryModel::maths, Text = CategoryModel::text, Rewrite = CategoryModel::rewrite,
                Essay = CategoryModel::essay, Summary = CategoryModel::summary, Other = CategoryModel::other,
                Quizzes = CategoryModel::quizzes, Tutor = CategoryModel::tutor };
    Q_ENUM(Tile)

    explicit TypeViewModel(QObject *parent = nullptr);

    // The parameter "type" of "new_conversation_started".
    static QString eventValue(CategoryModel category);
    // Rewrite, essay, summary and other open a chat; maths, text and quizzes scan.
    static bool opensChat(CategoryModel category);

    // {rawValue, title, icon, color, gradientStart, gradientEnd}: a tile's name, text and catalogue paths.
    Q_INVOKABLE QVariantMap category(int category) const;

    // A tile's tap: selection haptic, the routing signal, then the event.
    Q_INVOKABLE void selectCategory(int category);
    // The tutor button's tap: selection haptic, tutorTapped, then the event.
    Q_INVOKABLE void selectTutor();

signals:
    // Asks the root view to open a new typed chat for the category.
    void promptSelected(int category);
    // Asks the root view to switch to the scan tab for the category.
    void scanTapped(int category);
    void tutorTapped();
};
