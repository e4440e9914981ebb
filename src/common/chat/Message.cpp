/*
 * Reads a row's payload by its type and hashes rows in a way that stays consistent with their
 * equality.
 */
#include "common/chat/Message.h"

#include <QHashFunctions>

QString Message::text() const
{
    const QString *text = std::get_if<QString>(&m_payload);
    return text ? *text : QString();
}

QImage Message::image() const
{
    const QImage *photo = std::get_if<QImage>(&m_payload);
    return photo ? *photo : QImage();
}

std::optional<ErrorNotification> Message::notification() const
{
    const ErrorNotification *notification = std::get_if<ErrorNotification>(&m_payload);
    return notification ? std::optional(*notification) : std::nullopt;
}

size_t qHash(const Message &message, size_t seed)
{
    // Mixing in the kind first keeps a user row and an assistant row with the same text apart.
    seed = qHashMulti(seed, static_cast<int>(message.kind()));
    switch (message.kind()) {
    case Message::Kind::image: {
        // Equal images have equal sizes; hashing pixels would cost a whole photo per row.
        const QImage photo = message.image();
        return qHashMulti(seed, photo.width(), photo.height());
    }
    case Message::Kind::error:
        // An error row is made only by Message::error, which stores a notice, so the optional has
        // a value here.
        return qHash(*message.notification(), seed);
    default:
        return qHash(message.text(), seed);
    }
}
