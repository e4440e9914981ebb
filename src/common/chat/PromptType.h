#pragma once

#include "common/ColorResource.h"
#include "common/ImageResource.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// The kind of a task or of a stored conversation.
class PromptType
{
public:
    // Declaration order is the order of allCases().
    enum Value : quint8 {
        essay,
        rewrite,
        summary,
        scan,
        text,
        maths,
        quizzes,
        biology,
        physics,
        chemistry,
        tutor,
        other,
    };

    constexpr PromptType(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<PromptType> &allCases();
    // The case whose raw string matches exactly; none otherwise ("maths" is not one).
    static std::optional<PromptType> fromRawValue(const QString &rawValue);
    // "essay", …, "math" for maths, "quiz" for quizzes, …; also the identifier.
    QString rawValue() const;

    // Also the default title of a new conversation.
    QString title() const;
    // One of the kind's opening texts, drawn anew on every call.
    QString greeting() const;
    // What the history rows show.
    const ImageResource &icon() const;
    const ColorResource &tint() const;
    // The history filter menu's icon, drawn as a template.
    const ImageResource &typeScreenIcon() const;
    // Exactly two colours: the gradient's start, then its end.
    QList<ColorResource> gradientColors() const;

private:
    Value m_value;
};

inline size_t qHash(PromptType type, size_t seed = 0)
{
    return qHash(type.rawValue(), seed);
}
