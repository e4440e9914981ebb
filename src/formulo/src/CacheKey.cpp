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

// An answer's equations share their options: the JSON of the last options
// seen on this thread is kept.
template<typename Options>
std::optional<QByteArray> rememberedJson(const Options &options)
{
    thread_local std::optional<std::pair<Options, std::optional<QByteArray>>> last;
    if (!last || !(last->first == options)) {
        const std::optional<QJsonObject> json = options.toJson();
        last.emplace(options, json ? std::optional<QByteArray>(compact(*json)) : std::nullopt);
    }
    return last->second;
}

} // namespace

std::optional<QByteArray> SVGCacheKey::encoded() const
{
    const std::optional<QByteArray> conversion = rememberedJson(conversionOptions);
    if (!conversion)
        return std::nullopt;
    // The compact form of {componentText, conversionOptions, texOptions}:
    // objects write their keys in order, and these are already in order.
    QByteArray json = compact({{QStringLiteral("componentText"), componentText}});
    json.chop(1);
    json += ",\"conversionOptions\":" + *conversion + ",\"texOptions\":" + *rememberedJson(texOptions) + '}';
    return json;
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
