/*
 * Decodes the chat cloud function's reply into a GptResponce. First the whole JSON tree has its
 * object keys turned from snake case to camel case; then a FieldReader reads each required field
 * in a fixed order. The reader keeps the first failure, and after it every read returns an empty
 * or zero value and records nothing. So decode runs straight through and reports only that first
 * error, with a coding path such as "choices[0].finishReason".
 */
#include "services/NetworkService/GptResponce.h"

#include "services/NetworkService/SnakeCaseKeys.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace {

// Rebuilds the value recursively: arrays keep their order, object keys are converted at every
// depth, and scalars come back unchanged. Two keys that convert to the same name leave one entry,
// holding the value inserted last.
QJsonValue withConvertedKeys(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray converted;
        for (const QJsonValue &element : value.toArray())
            converted.append(withConvertedKeys(element));
        return converted;
    }
    if (value.isObject()) {
        QJsonObject converted;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            converted.insert(convertFromSnakeCase(it.key()), withConvertedKeys(it.value()));
        return converted;
    }
    return value;
}

// Reads required fields, keeping the first failure with the path that led to it.
class FieldReader
{
public:
    // Empty until the first fail; once set it is never replaced, and every later read
    // short-circuits on it.
    std::optional<AppError> failure;

    QJsonObject object(const QJsonValue &value, const QString &path)
    {
        if (!value.isObject())
            fail(GptResponce::typeMismatch, path, QStringLiteral("an object"));
        return value.toObject();
    }

    // A missing or null key is caught in field; only a present value is checked for being an
    // object, with the key appended to the path.
    QJsonObject object(const QJsonObject &owner, const QString &key, const QString &path)
    {
        const QJsonValue value = field(owner, key, path);
        return failure ? QJsonObject() : object(value, path + key);
    }

    QJsonArray array(const QJsonObject &owner, const QString &key, const QString &path)
    {
        const QJsonValue value = field(owner, key, path);
        if (!failure && !value.isArray())
            fail(GptResponce::typeMismatch, path + key, QStringLiteral("a list"));
        return value.toArray();
    }

    QString text(const QJsonObject &owner, const QString &key, const QString &path)
    {
        const QJsonValue value = field(owner, key, path);
        if (!failure && !value.isString())
            fail(GptResponce::typeMismatch, path + key, QStringLiteral("a string"));
        return value.toString();
    }

    qint64 integer(const QJsonObject &owner, const QString &key, const QString &path)
    {
        const QJsonValue value = field(owner, key, path);
        if (failure)
            return 0;
        const double number = value.toDouble();
        // Accepts only JSON numbers with no fraction whose magnitude is at most 2^53, the range a
        // double holds exactly: 3.0 passes, while 3.5 and the string "3" fail as typeMismatch.
        if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > 9.007199254740992e15) {
            fail(GptResponce::typeMismatch, path + key, QStringLiteral("an integer"));
            return 0;
        }
        return value.toInteger(static_cast<qint64>(number));
    }

private:
    QJsonValue field(const QJsonObject &owner, const QString &key, const QString &path)
    {
        if (failure)
            return {};
        // A key that is present but null counts as missing, so it is reported as keyNotFound
        // rather than typeMismatch.
        if (!owner.contains(key) || owner.value(key).isNull()) {
            fail(GptResponce::keyNotFound, path + key, QString());
            return {};
        }
        return owner.value(key);
    }

    void fail(GptResponce::DecodingErrorCode code, const QString &path, const QString &expected)
    {
        if (failure)
            return;
        // For a missing "usage.totalTokens" the message reads No value for "usage.totalTokens".;
        // for a mistyped one it reads "usage.totalTokens" is not an integer.
        const QString message = code == GptResponce::keyNotFound
                                    ? QStringLiteral("No value for \"%1\".").arg(path)
                                    : QStringLiteral("\"%1\" is not %2.").arg(path, expected);
        failure = AppError{GptResponce::decodingErrorDomain, code,
                           {{QStringLiteral("Message"), message}, {QStringLiteral("CodingPath"), path}}};
    }
};

} // namespace

Result<GptResponce> GptResponce::decode(const QJsonValue &value)
{
    FieldReader reader;
    // With an empty path, a top-level value that is not an object is reported with an empty coding
    // path.
    const QJsonObject reply = reader.object(withConvertedKeys(value), QString());

    GptResponce responce;
    responce.id = reader.text(reply, QStringLiteral("id"), QString());
    responce.object = reader.text(reply, QStringLiteral("object"), QString());
    responce.created = reader.integer(reply, QStringLiteral("created"), QString());
    responce.model = reader.text(reply, QStringLiteral("model"), QString());

    const QJsonArray choices = reader.array(reply, QStringLiteral("choices"), QString());
    // Stops at the first failed choice, so later choices are neither read nor appended.
    for (qsizetype index = 0; index < choices.size() && !reader.failure; ++index) {
        // Index 2 gives the prefix "choices[2]." for its fields; the object check gets it with the
        // trailing dot chopped, as "choices[2]".
        const QString path = QStringLiteral("choices[%1].").arg(index);
        const QJsonObject choice = reader.object(choices.at(index), path.chopped(1));
        Choice decoded;
        decoded.text = reader.text(choice, QStringLiteral("text"), path);
        decoded.index = reader.integer(choice, QStringLiteral("index"), path);
        decoded.finishReason = reader.text(choice, QStringLiteral("finishReason"), path);
        responce.choices.append(decoded);
    }

    // Still read after an earlier failure; the reader then returns empty values and keeps the
    // first error.
    const QJsonObject usage = reader.object(reply, QStringLiteral("usage"), QString());
    responce.usage.promptTokens = reader.integer(usage, QStringLiteral("promptTokens"), QStringLiteral("usage."));
    responce.usage.completionTokens =
        reader.integer(usage, QStringLiteral("completionTokens"), QStringLiteral("usage."));
    responce.usage.totalTokens = reader.integer(usage, QStringLiteral("totalTokens"), QStringLiteral("usage."));

    // On any failure the partly filled responce is discarded, and only the error is returned.
    if (reader.failure)
        return *reader.failure;
    return responce;
}
