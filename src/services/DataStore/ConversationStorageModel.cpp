/*
 * Converts between stored conversation rows and the store model, and maps each stored kind to the
 * app's PromptType by name, in both directions. The stored numbering follows an order of its own,
 * so each mapping goes through a switch, never a cast of the number.
 */
#include "services/DataStore/ConversationStorageModel.h"

#include "common/Logger.h"

using StoredType = ConversationStorageModel::PromptType;

std::optional<StoredType> StoredType::fromRawValue(qint16 rawValue)
{
    // The range test relies on essay being 0 and scan 11, the first and last values. For example,
    // -1 and 12 give none, while 3 gives other.
    if (rawValue < essay || rawValue > scan)
        return std::nullopt;
    return StoredType(static_cast<Value>(rawValue));
}

PromptType StoredType::promptType() const
{
    switch (m_value) {
    case essay: return ::PromptType::essay;
    case rewrite: return ::PromptType::rewrite;
    case summary: return ::PromptType::summary;
    case other: return ::PromptType::other;
    case text: return ::PromptType::text;
    case maths: return ::PromptType::maths;
    case quizzes: return ::PromptType::quizzes;
    case tutor: return ::PromptType::tutor;
    case biology: return ::PromptType::biology;
    case physics: return ::PromptType::physics;
    case chemistry: return ::PromptType::chemistry;
    case scan: return ::PromptType::scan;
    }
    // Every enumerator returns above. fromRawValue admits only in-range numbers, so only a value
    // built some other way could reach this line.
    Q_UNREACHABLE();
}

StoredType storedType(PromptType type)
{
    switch (type) {
    case PromptType::essay: return StoredType::essay;
    case PromptType::rewrite: return StoredType::rewrite;
    case PromptType::summary: return StoredType::summary;
    case PromptType::scan: return StoredType::scan;
    case PromptType::text: return StoredType::text;
    case PromptType::maths: return StoredType::maths;
    case PromptType::quizzes: return StoredType::quizzes;
    case PromptType::biology: return StoredType::biology;
    case PromptType::physics: return StoredType::physics;
    case PromptType::chemistry: return StoredType::chemistry;
    case PromptType::tutor: return StoredType::tutor;
    case PromptType::other: return StoredType::other;
    }
    Q_UNREACHABLE();
}

ConversationEntity ConversationStorageModel::toEntity() const
{
    // The kind is written as its stored number, so scan is stored as 11, whatever scan's position
    // in the app's enum.
    return ConversationEntity{id, date, title, type.rawValue()};
}

std::optional<ConversationStorageModel> ConversationStorageModel::fromEntity(const ConversationEntity &entity)
{
    // The first missing piece ends the conversion: one report per row at most.
    if (!entity.id) {
        Logger::record(Logger::makeError(QString()));
        return std::nullopt;
    }
    if (!entity.date) {
        Logger::record(Logger::makeError(QString()));
        return std::nullopt;
    }
    if (!entity.title) {
        Logger::record(Logger::makeError(QString()));
        return std::nullopt;
    }
    // An absent type and a number out of range end in the same single report.
    const std::optional<StoredType> type = entity.type ? StoredType::fromRawValue(*entity.type)
                                                       : std::nullopt;
    if (!type) {
        Logger::record(Logger::makeError(QString()));
        return std::nullopt;
    }
    // All four fields are present here, so each optional is unwrapped.
    return ConversationStorageModel{*entity.id, *entity.date, *entity.title, *type};
}
