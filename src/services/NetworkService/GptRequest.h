#pragma once

#include "common/chat/PromptType.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

// What the cloud function "chatRequest" is sent: the conversation so far, the
// device's language and the kind of answer wanted. Encoded only.
struct GptRequest
{
    // One part of a message: a text, or a photo as Base64 JPEG.
    class Content
    {
    public:
        enum class Kind { text, image };

        static Content text(const QString &text) { return Content(Kind::text, text); }
        // `base64Jpeg` goes after "data:image/jpeg;base64," unchanged, line breaks included.
        static Content image(const QString &base64Jpeg) { return Content(Kind::image, base64Jpeg); }

        Kind kind() const { return m_kind; }
        const QString &payload() const { return m_payload; }

        QJsonObject toJson() const;

        friend bool operator==(const Content &, const Content &) = default;

    private:
        Content(Kind kind, QString payload) : m_kind(kind), m_payload(std::move(payload)) {}

        Kind m_kind;
        QString m_payload;
    };

    enum class Role { system, user, assistant };

    enum class RequestType { essay, rewrite, summary, askAnything, tutor, math };

    // One entry of the request history. The id stays on the device.
    struct Message
    {
        QUuid id;
        QList<Content> content;
        Role role;

        Message(QList<Content> content, Role role);
        // The message of a photo: an empty text, then the photo as JPEG (quality 0.7)
        // in Base64 broken into 64-character CRLF lines; just the empty text, after a
        // non-fatal report, when the photo cannot be encoded.
        explicit Message(const QImage &image);

        QJsonObject toJson() const;
    };

    QList<Message> message;
    QString langageCode;
    RequestType requestType;

    // Fills langageCode from the current locale, read anew for every request.
    GptRequest(QList<Message> message, RequestType requestType);

    QJsonObject toJson() const;

    static QString wireValue(Role role);
    static QString wireValue(RequestType requestType);
    // The request type that goes with a typed message of this kind of task.
    static RequestType requestTypeFor(PromptType promptType);
};
