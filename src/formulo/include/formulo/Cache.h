#pragma once

#include "formulo/CacheKey.h"

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QMutex>

#include <optional>

namespace Formulo {

// Typeset equations (SVG records as JSON) and their images, kept in memory by
// content. Each cache has its own lock; no call holds both.
class Cache
{
public:
    // Bounded by size in bytes, so a long session cannot grow without limit;
    // the least recently used entries leave first.
    static constexpr qsizetype defaultDataCacheBytes = 32 * 1024 * 1024;
    static constexpr qsizetype defaultImageCacheBytes = 128 * 1024 * 1024;

    explicit Cache(qsizetype dataCacheBytes = defaultDataCacheBytes,
                   qsizetype imageCacheBytes = defaultImageCacheBytes);

    // The process's one cache, made on first use.
    static Cache &shared();

    std::optional<QByteArray> dataCacheValue(const SVGCacheKey &key);
    // The stored value decoded as an SVG record, decoded once when stored:
    // nothing on a miss, an empty record when the value does not decode.
    std::optional<std::optional<SVG>> dataCacheRecord(const SVGCacheKey &key);
    // `record`, when given, is `value` already decoded.
    void setDataCacheValue(const QByteArray &value, const SVGCacheKey &key,
                           const std::optional<SVG> &record = std::nullopt);
    // A conversion that failed (not a TeX error: MathJax itself gave up, as
    // on hostile nesting) is not tried again: its failure is kept instead.
    std::optional<QString> conversionFailure(const SVGCacheKey &key);
    void setConversionFailure(const QString &description, const SVGCacheKey &key);

    std::optional<QImage> imageCacheValue(const ImageCacheKey &key);
    void setImageCacheValue(const QImage &image, const ImageCacheKey &key);

    qsizetype dataCacheCount() const;
    qsizetype imageCacheCount() const;
    // The bytes held, as counted against the limits.
    qsizetype dataCacheBytes() const;
    qsizetype imageCacheBytes() const;

private:
    struct DataEntry
    {
        QByteArray value;
        std::optional<SVG> record;
    };

    QCache<QString, DataEntry> dataCache;
    QCache<QString, QString> failedConversions;
    QCache<QString, QImage> imageCache;
    mutable QMutex dataCacheMutex;
    mutable QMutex imageCacheMutex;
};

} // namespace Formulo
