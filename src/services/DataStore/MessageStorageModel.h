#pragma once

#include "common/chat/ErrorNotification.h"
#include "services/DataStore/MessageEntity.h"

#include <QImage>
#include <QString>

#include <optional>
#include <variant>

// One stored message, as it crosses the store's interface.
struct MessageStorageModel
{
    // What the message holds.
    class Contetn
    {
    public:
        enum class Kind { user, assistant, image, error };

        static Contetn user(const QString &text) { return Contetn(Kind::user, text); }
        static Contetn assistant(const QString &text) { return Contetn(Kind::assistant, text); }
        static Contetn image(const QImage &photo) { return Contetn(Kind::image, photo); }
        static Contetn error(ErrorNotification notification) { return Contetn(Kind::error, notification); }

        Kind kind() const { return m_kind; }
        // The text of a user or assistant message; empty for the others.
        QString text() const;
        // The photo of an image message; a null image for the others.
        QImage image() const;
        // The notice of an error message; none for the others.
        std::optional<ErrorNotification> notification() const;

        friend bool operator==(const Contetn &, const Contetn &) = default;

    private:
        using Payload = std::variant<QString, QImage, ErrorNotification>;
        Contetn(Kind kind, Payload payload) : m_kind(kind), m_payload(std::move(payload)) {}

        Kind m_kind;
        Payload m_payload;
    };

    QString id;
    qint64 order = 0; // position in the conversation, from 0
    Contetn contetn;

    MessageEntity toEntity() const;
    // None, after its non-fatal reports, when the stored row cannot be read.
    static std::optional<MessageStorageModel> fromEntity(const MessageEntity &entity);

    friend bool operator==(const MessageStorageModel &, const MessageStorageModel &) = default;
};
