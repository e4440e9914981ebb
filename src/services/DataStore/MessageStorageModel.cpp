/*
 * Converts messages between the interface's typed content and the store's row. toEntity picks the
 * sender code and the one attribute each kind fills. fromEntity reverses this, taking the kind
 * from the sender and from which attributes are set. A row that cannot be read becomes none after
 * a non-fatal report, so one bad row does not fail the whole read.
 */
#include "services/DataStore/MessageStorageModel.h"

#include "common/Logger.h"
#include "services/Camera/UprightImage.h"

#include <QBuffer>

#include <algorithm>
#include <limits>

namespace {

constexpr qint16 userSender = 0;
constexpr qint16 assistantSender = 1;

std::optional<QByteArray> pngData(const QImage &photo)
{
    QByteArray data;
    QBuffer buffer(&data);
    // A null photo or a failed encode gives none, so that image row is stored with neither an
    // image nor text.
    if (photo.isNull() || !buffer.open(QIODevice::WriteOnly) || !photo.save(&buffer, "PNG"))
        return std::nullopt;
    return data;
}

// The store's order column is 32-bit; orders count up from 0 one per message.
qint32 storedOrder(qint64 order)
{
    // Clamps rather than wraps: an order of 3,000,000,000 is stored as 2,147,483,647, and anything
    // below the 32-bit minimum is stored as that minimum.
    return static_cast<qint32>(std::clamp<qint64>(order, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

} // namespace

QString MessageStorageModel::Contetn::text() const
{
    const QString *text = std::get_if<QString>(&m_payload);
    return text ? *text : QString();
}

QImage MessageStorageModel::Contetn::image() const
{
    const QImage *photo = std::get_if<QImage>(&m_payload);
    return photo ? *photo : QImage();
}

std::optional<ErrorNotification> MessageStorageModel::Contetn::notification() const
{
    const ErrorNotification *notification = std::get_if<ErrorNotification>(&m_payload);
    return notification ? std::optional(*notification) : std::nullopt;
}

MessageEntity MessageStorageModel::toEntity() const
{
    MessageEntity entity;
    entity.id = id;
    entity.order = storedOrder(order);
    switch (contetn.kind()) {
    case Contetn::Kind::user:
        entity.sender = userSender;
        entity.text = contetn.text();
        break;
    case Contetn::Kind::assistant:
        entity.sender = assistantSender;
        entity.text = contetn.text();
        break;
    case Contetn::Kind::image:
        entity.sender = userSender;
        entity.image = pngData(contetn.image());
        break;
    case Contetn::Kind::error:
        entity.sender = assistantSender;
        // The error factory always stores an ErrorNotification, so the notice is present for this
        // kind.
        entity.error = contetn.notification()->rawValue();
        break;
    }
    return entity;
}

std::optional<MessageStorageModel> MessageStorageModel::fromEntity(const MessageEntity &entity)
{
    if (!entity.id) {
        Logger::record(Logger::makeError(QString()));
        return std::nullopt;
    }
    const qint64 order = entity.order;

    // Only sender 1 reads as the assistant; every other value is taken as the user below.
    if (entity.sender == assistantSender) {
        // A raw value that is not recognised falls through to the text, so such a row reads as
        // assistant text when it has text.
        if (const auto notification = entity.error ? ErrorNotification::fromRawValue(*entity.error)
                                                   : std::nullopt)
            return MessageStorageModel{*entity.id, order, Contetn::error(*notification)};
        if (entity.text)
            return MessageStorageModel{*entity.id, order, Contetn::assistant(*entity.text)};
        Logger::record(Logger::makeError(QString()));
        return std::nullopt;
    }

    // An image that no longer decodes is reported, and the row still reads as user text if it has
    // any.
    if (entity.image) {
        // Read as a picked photo is: a damaged or planted store is outside data too.
        const QImage photo = UprightImage::decode(*entity.image);
        if (!photo.isNull())
            return MessageStorageModel{*entity.id, order, Contetn::image(photo)};
        Logger::record(Logger::makeError(QString()));
    }
    if (entity.text)
        return MessageStorageModel{*entity.id, order, Contetn::user(*entity.text)};
    Logger::record(Logger::makeError(QString()));
    return std::nullopt;
}
