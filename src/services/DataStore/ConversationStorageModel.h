#pragma once

#include "common/chat/PromptType.h"
#include "services/DataStore/ConversationEntity.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One stored conversation, as it crosses the store's interface.
struct ConversationStorageModel
{
    // The stored kind: numbered in an order of its own, mapped to the app's kind by name.
    class PromptType
    {
    public:
        enum Value : qint16 {
            essay,
            rewrite,
            summary,
            other,
            text,
            maths,
            quizzes,
            tutor,
            biology,
            physics,
            chemistry,
            scan,
        };

        constexpr PromptType(Value value) : m_value(value) {}
        constexpr operator Value() const { return m_value; }

        // 0 to 11; none for any other value, negatives included.
        static std::optional<PromptType> fromRawValue(qint16 rawValue);
        constexpr qint16 rawValue() const { return m_value; }
        // The same-named kind of the app.
        ::PromptType promptType() const;

    private:
        Value m_value;
    };

    QString id;
    QDateTime date;
    QString title;
    PromptType type;

    ConversationEntity toEntity() const;
    // None, after one non-fatal report, when the stored row is incomplete.
    static std::optional<ConversationStorageModel> fromEntity(const ConversationEntity &entity);

    friend bool operator==(const ConversationStorageModel &, const ConversationStorageModel &) = default;
};

inline size_t qHash(ConversationStorageModel::PromptType type, size_t seed = 0)
{
    return qHash(type.rawValue(), seed);
}

// The same-named stored kind of an app kind.
ConversationStorageModel::PromptType storedType(PromptType type);
