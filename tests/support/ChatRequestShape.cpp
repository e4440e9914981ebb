/*
 * Checks a JSON envelope against the chat request's wire shape and collects every problem it finds
 * instead of stopping at the first. problems() first checks the {"data"} wrapper and the request's
 * keys, and returns a single problem if either is wrong. Otherwise it checks the request type, the
 * language code and the message list. It then hands each message to checkMessage, which hands each
 * content to checkContent, which passes an image's Base64 to checkBase64Lines. Each level adds a
 * path such as "message[1].content[0]" to its problems, so a test can see where the shape breaks.
 */
#include "support/ChatRequestShape.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

const QString dataUrlPrefix = QStringLiteral("data:image/jpeg;base64,");

// Compares the keys as sets, so order does not matter, a repeated name in keys counts once, and
// any missing or extra key fails; an empty keys list matches only an empty object.
bool hasExactlyKeys(const QJsonObject &object, const QStringList &keys)
{
    const QStringList present = object.keys();
    return QSet<QString>(present.cbegin(), present.cend()) == QSet<QString>(keys.cbegin(), keys.cend());
}

void checkBase64Lines(const QString &base64, const QString &where, QStringList &problems)
{
    // A bare CR or LF left inside a piece after splitting on CR LF means the text uses another
    // kind of line break.
    const QStringList lines = base64.split(QStringLiteral("\r\n"));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &line = lines.at(index);
        const bool last = index == lines.size() - 1;
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            problems << where + QStringLiteral(": a line break that is not CR LF");
        // Every line but the last must have exactly 64 characters, and the last must have 1 to 64.
        // For 100 characters, lines of 64 and 36 pass, but a single line of 100 fails. Empty input
        // or a trailing CR LF leaves an empty last line, which fails.
        if (last ? (line.isEmpty() || line.size() > 64) : line.size() != 64)
            problems << where + QStringLiteral(": Base64 line %1 has %2 characters")
                                    .arg(index).arg(line.size());
    }
    // Decoding runs even when the line lengths were wrong, so one bad image can report both kinds
    // of problem.
    const QByteArray joined = lines.join(QString()).toLatin1();
    // With AbortOnBase64DecodingErrors, any character outside the Base64 alphabet makes the result
    // false instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(joined, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        problems << where + QStringLiteral(": not Base64");
    else if (!decoded.decoded.startsWith("\xFF\xD8\xFF"))
        problems << where + QStringLiteral(": not a JPEG");
}

void checkContent(const QJsonValue &value, const QString &where, QStringList &problems)
{
    const QJsonObject content = value.toObject();
    const QString type = content.value(QStringLiteral("type")).toString();
    if (type == QStringLiteral("text")) {
        if (!hasExactlyKeys(content, {QStringLiteral("type"), QStringLiteral("text")})
            || !content.value(QStringLiteral("text")).isString())
            problems << where + QStringLiteral(": a text content needs exactly \"type\" and a string \"text\"");
    } else if (type == QStringLiteral("image_url")) {
        // A missing or non-object "image_url" becomes an empty object, which then fails the "url"
        // key check below.
        const QJsonObject image = content.value(QStringLiteral("image_url")).toObject();
        const QString url = image.value(QStringLiteral("url")).toString();
        // The checks run in order: key shape, then the data URL prefix, then the Base64 lines.
        // Each check runs only if the one before it passed.
        if (!hasExactlyKeys(content, {QStringLiteral("type"), QStringLiteral("image_url")})
            || !hasExactlyKeys(image, {QStringLiteral("url")}))
            problems << where + QStringLiteral(": an image content needs exactly \"type\" and \"image_url\" {\"url\"}");
        else if (!url.startsWith(dataUrlPrefix))
            problems << where + QStringLiteral(": the image URL is not a JPEG data URL");
        else
            checkBase64Lines(url.mid(dataUrlPrefix.size()), where, problems);
    } else {
        // A missing or non-string "type" reads as an empty string and ends up here as an unknown
        // type "".
        problems << where + QStringLiteral(": unknown content type \"%1\"").arg(type);
    }
}

void checkMessage(const QJsonValue &value, const QString &where, QStringList &problems)
{
    const QJsonObject message = value.toObject();
    // Returns early, so a message with the wrong keys gets no role or content checks.
    if (!hasExactlyKeys(message, {QStringLiteral("content"), QStringLiteral("role")})) {
        problems << where + QStringLiteral(": a message needs exactly \"content\" and \"role\"");
        return;
    }
    static const QStringList roles{QStringLiteral("system"), QStringLiteral("user"),
                                   QStringLiteral("assistant")};
    if (!roles.contains(message.value(QStringLiteral("role")).toString()))
        problems << where + QStringLiteral(": unknown role");
    const QJsonArray contents = message.value(QStringLiteral("content")).toArray();
    // A missing or non-array "content" reads as an empty array, so it is reported once and the
    // loop below runs zero times.
    if (!message.value(QStringLiteral("content")).isArray() || contents.isEmpty())
        problems << where + QStringLiteral(": \"content\" is not a non-empty list");
    for (qsizetype index = 0; index < contents.size(); ++index)
        checkContent(contents.at(index), where + QStringLiteral(".content[%1]").arg(index), problems);
}

} // namespace

namespace ChatRequestShape {

QStringList problems(const QJsonValue &envelope)
{
    QStringList problems;
    const QJsonObject wrapper = envelope.toObject();
    // A non-object envelope reads as an empty object; in either failing case this one problem
    // replaces the whole list.
    if (!envelope.isObject() || !hasExactlyKeys(wrapper, {QStringLiteral("data")}))
        return {QStringLiteral("the body is not {\"data\": request}")};
    const QJsonObject request = wrapper.value(QStringLiteral("data")).toObject();
    // Wrong request keys also end the check at once, so none of the field checks below run.
    if (!hasExactlyKeys(request, {QStringLiteral("message"), QStringLiteral("langageCode"),
                                  QStringLiteral("requestType")}))
        return {QStringLiteral("the request needs exactly \"message\", \"langageCode\" and \"requestType\"")};

    static const QStringList requestTypes{QStringLiteral("ESSAY"), QStringLiteral("REWRITE"),
                                          QStringLiteral("SUMMARY"), QStringLiteral("ASK_ANYTHING"),
                                          QStringLiteral("TUTOR"), QStringLiteral("MATH")};
    if (!requestTypes.contains(request.value(QStringLiteral("requestType")).toString()))
        problems << QStringLiteral("unknown request type");
    // A missing or non-string code reads as empty and is reported here.
    if (request.value(QStringLiteral("langageCode")).toString().isEmpty())
        problems << QStringLiteral("no language code");
    const QJsonValue history = request.value(QStringLiteral("message"));
    if (!history.isArray() || history.toArray().isEmpty())
        problems << QStringLiteral("\"message\" is not a non-empty list");
    // When "message" is not an array, this is empty, so no message checks follow the problem
    // reported above.
    const QJsonArray messages = history.toArray();
    for (qsizetype index = 0; index < messages.size(); ++index)
        checkMessage(messages.at(index), QStringLiteral("message[%1]").arg(index), problems);
    // An empty list means the envelope passed every check.
    return problems;
}

} // namespace ChatRequestShape
