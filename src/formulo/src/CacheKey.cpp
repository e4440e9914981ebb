#include "formulo/CacheKey.h"

#include "ImageKeyPrefix.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cmath>

namespace Formulo {

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString digestKey(const QByteArray &encoded, QLatin1String suffix)
{
    return QString::fromLatin1(QCryptographicHash::hash(encoded, QCryptographicHash::Sha256).toHex())
        + QLatin1Char('-') + suffix;
}

} // namespace

std::optional<QByteArray> SVGCacheKey::encoded() const
{
    const std::optional<QJsonObject> conversion = conversionOptions.toJson();
    if (!conversion)
        return std::nullopt;
    return compact({
        {QStringLiteral("componentText"), componentText},
        {QStringLiteral("conversionOptions"), *conversion},
        {QStringLiteral("texOptions"), texOptions.toJson()},
    });
}

QString SVGCacheKey::keyString() const
{
    const std::optional<QByteArray> json = encoded();
    return json ? digestKey(*json, QLatin1String("svg")) : componentText + QLatin1String("-svg");
}

std::optional<QByteArray> ImageCacheKey::encoded() const
{
    const std::optional<QJsonObject> svgJson = svg.toJson();
    if (!svgJson || !std::isfinite(xHeight))
        return std::nullopt;
    return compact({{QStringLiteral("svg"), *svgJson}, {QStringLiteral("xHeight"), xHeight}});
}

QString ImageCacheKey::keyString() const
{
    const ImageKeyPrefix *prefix = svg.imageKeyPrefix.get();
    if (prefix && prefix->describes(svg) && std::isfinite(xHeight)) {
        // The same bytes as encoded(): the record's part is already hashed.
        QByteArray tail = compact({{QStringLiteral("xHeight"), xHeight}});
        tail[0] = ',';
        Sha256 digest = prefix->digest;
        digest.addData(tail);
        return QString::fromLatin1(digest.result().toHex()) + QLatin1String("-image");
    }
    const std::optional<QByteArray> json = encoded();
    if (json)
        return digestKey(*json, QLatin1String("image"));
    // Invalid UTF-8 decodes to the empty text.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString markup = decoder.decode(svg.data);
    if (decoder.hasError())
        markup.clear();
    return markup + QLatin1String("-image");
}

} // namespace Formulo
