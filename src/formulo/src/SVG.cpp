/*
 * Builds SVG records from converter markup or from their JSON form, and writes them back as
 * compact JSON. Both builders set the image key prefix last, from the finished record, so it sees
 * the data, geometry and error text. The JSON object holds the markup as base64 under "data", the
 * geometry object, and an optional "errorText" string; any missing or mistyped part makes decoding
 * give nothing rather than a partial record.
 */
#include "formulo/SVG.h"

#include "ImageKeyPrefix.h"
#include "Utf16.h"

#include <QHash>
#include <QJsonDocument>

namespace Formulo {

SVG SVG::fromMarkup(const QString &markup, const std::optional<QString> &errorText)
{
    // Geometry is read first, so markup without a usable svg element throws a parsing error before
    // the encoding check runs.
    SVGGeometry geometry = SVGGeometry::fromMarkup(markup);
    // Markup with an unpaired surrogate is refused rather than stored as UTF-8.
    if (!isValidUtf16(markup))
        throw SVGError(SVGError::encodingSVGData);
    SVG svg{markup.toUtf8(), geometry, errorText, nullptr};
    svg.imageKeyPrefix = ImageKeyPrefix::make(svg);
    return svg;
}

std::optional<QJsonObject> SVG::toJson() const
{
    const std::optional<QJsonObject> geometryJson = geometry.toJson();
    // Geometry with no JSON form leaves the whole record without one.
    if (!geometryJson)
        return std::nullopt;
    QJsonObject object{
        {QStringLiteral("data"), QString::fromLatin1(data.toBase64())},
        {QStringLiteral("geometry"), *geometryJson},
    };
    if (errorText)
        object.insert(QStringLiteral("errorText"), *errorText);
    return object;
}

std::optional<SVG> SVG::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const QJsonValue data = object.value(QStringLiteral("data"));
    if (!data.isString())
        return std::nullopt;
    // Strict decoding: any invalid base64 character makes the record unreadable instead of being
    // skipped.
    const auto decodedData = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!decodedData)
        return std::nullopt;
    const std::optional<SVGGeometry> geometry = SVGGeometry::fromJson(object.value(QStringLiteral("geometry")));
    if (!geometry)
        return std::nullopt;
    std::optional<QString> errorText;
    // An absent errorText means none; a present one that is not a string rejects the record.
    if (object.contains(QStringLiteral("errorText"))) {
        const QJsonValue text = object.value(QStringLiteral("errorText"));
        if (!text.isString())
            return std::nullopt;
        errorText = text.toString();
    }
    SVG svg{*decodedData, *geometry, errorText, nullptr};
    svg.imageKeyPrefix = ImageKeyPrefix::make(svg);
    return svg;
}

std::optional<QByteArray> SVG::encoded() const
{
    const std::optional<QJsonObject> json = toJson();
    if (!json)
        return std::nullopt;
    return QJsonDocument(*json).toJson(QJsonDocument::Compact);
}

std::optional<SVG> SVG::decoded(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A document that parses but is not an object reaches fromJson as an empty object, which has
    // no "data" and so is refused.
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return fromJson(document.object());
}

size_t qHash(const SVG &svg, size_t seed)
{
    // The presence flag is mixed in before the text, so a record without error text and one with
    // it hash differently whatever the text holds.
    seed = qHashMulti(seed, svg.data, svg.geometry, svg.errorText ? 1 : 0);
    return svg.errorText ? qHashMulti(seed, *svg.errorText) : seed;
}

} // namespace Formulo
