#pragma once

#include "common/ColorResource.h"
#include "common/ImageResource.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

// A tile of the task picker.
class CategoryModel
{
public:
    // Declaration order is the order of allCases().
    enum Value : quint8 { maths, text, rewrite, essay, summary, other, quizzes, tutor };

    constexpr CategoryModel(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<CategoryModel> &allCases();
    // The case name; also the identifier.
    QString rawValue() const;

    QString title() const;
    const ImageResource &icon() const;
    const ColorResource &color() const;
    // Exactly two colours: the gradient's start, then its end.
    QList<ColorResource> gradientColors() const;

private:
    Value m_value;
};

inline size_t qHash(CategoryModel category, size_t seed = 0)
{
    return qHash(category.rawValue(), seed);
}
