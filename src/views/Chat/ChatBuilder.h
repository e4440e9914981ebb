#pragma once

#include "common/chat/ChatMode.h"
#include "common/chat/ScanModel.h"

#include <QImage>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The chat-screen factory a screen is handed, so that it can open chats in
// its sheets without reaching the services. Kinds are PromptType raw values.
class ChatBuilder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to screens by ViewsBuilder")

public:
    using Factory = std::function<QQuickItem *(QQuickItem *parent, const ChatMode &mode)>;

    explicit ChatBuilder(Factory factory, QObject *parent = nullptr);

    QQuickItem *make(QQuickItem *parent, const ChatMode &mode) const;
    // A new typed chat of the kind; none for an unknown kind.
    Q_INVOKABLE QQuickItem *makeText(QQuickItem *parent, const QString &prompt) const;
    // A new chat that starts from a scanned photo; none for an unknown kind.
    Q_INVOKABLE QQuickItem *makeScan(QQuickItem *parent, const QString &prompt, const ScanModel &scanModel) const;
    // The stored conversation, read-only; none for an unknown kind.
    Q_INVOKABLE QQuickItem *makeRead(QQuickItem *parent, const QString &id, const QString &type,
                                     const QString &title) const;

private:
    const Factory m_factory;
};
