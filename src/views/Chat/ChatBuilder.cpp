/*
 * Turns a chat kind, given as a PromptType raw value, plus its extra data into a ChatMode and
 * hands it to the stored factory, which builds the screen item under the given parent.
 */
#include "views/Chat/ChatBuilder.h"

ChatBuilder::ChatBuilder(Factory factory, QObject *parent)
    : QObject(parent)
    , m_factory(std::move(factory))
{
}

QQuickItem *ChatBuilder::make(QQuickItem *parent, const ChatMode &mode) const
{
    return m_factory(parent, mode);
}

QQuickItem *ChatBuilder::makeText(QQuickItem *parent, const QString &prompt) const
{
    // An unknown raw value gives no PromptType, so nullptr comes back and the factory is never
    // called.
    const auto type = PromptType::fromRawValue(prompt);
    return type ? make(parent, ChatMode::text(*type)) : nullptr;
}

QQuickItem *ChatBuilder::makeScan(QQuickItem *parent, const QString &prompt, const ScanModel &scanModel) const
{
    const auto type = PromptType::fromRawValue(prompt);
    return type ? make(parent, ChatMode::scan(*type, scanModel.image)) : nullptr;
}

QQuickItem *ChatBuilder::makeRead(QQuickItem *parent, const QString &id, const QString &type,
                                  const QString &title) const
{
    const auto kind = PromptType::fromRawValue(type);
    // The stored conversation is rebuilt from its id, parsed kind and title only.
    return kind ? make(parent, ChatMode::read(ConversationModel{id, *kind, title})) : nullptr;
}
