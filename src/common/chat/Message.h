#pragma once

#include "common/chat/ErrorNotification.h"

#include <QImage>
#include <QString>

#include <variant>

// One visible row of a conversation.
class Message
{
public:
    // In this order; the number is part of a row's hash.
    enum class Kind { user, image, assistant, loading, error };

    static Message user(const QString &text) { return Message(Kind::user, text); }
    static Message image(const QImage &photo) { return Message(Kind::image, photo); }
    static Message assistant(const QString &text) { return Message(Kind::assistant, text); }
    static Message loading(const QString &text) { return Message(Kind::loading, text); }
    static Message error(ErrorNotification notification) { return Message(Kind::error, notification); }

    Kind kind() const { return m_kind; }
    // The text of a user, assistant or loading row; empty for the others.
    QString text() const;
    // The photo of an image row; a null image for the others.
    QImage image() const;
    // The notice of an error row; none for the others.
    std::optional<ErrorNotification> notification() const;

    // Same kind and equal payload: texts as strings, photos as images, notices by case.
    friend bool operator==(const Message &, const Message &) = default;

private:
    using Payload = std::variant<QString, QImage, ErrorNotification>;
    Message(Kind kind, Payload payload) : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind;
    Payload m_payload;
};

size_t qHash(const Message &message, size_t seed = 0);
