/*
 * Keeps three size-bounded QCaches keyed by each key's keyString(): converted data with its
 * decoded SVG record, conversion-failure texts, and drawn images. The data and failure caches
 * share one mutex and the image cache has its own, so calls from any thread are serialised per
 * group. Getters return copies rather than QCache's pointers, which a later insert may free.
 */
#include "formulo/Cache.h"

#include <QMutexLocker>

namespace Formulo {

// Failures are inserted at QCache's default cost of one, so at most 1000 are kept.
Cache::Cache(qsizetype dataCacheBytes, qsizetype imageCacheBytes)
    : dataCache(dataCacheBytes), failedConversions(1000), imageCache(imageCacheBytes)
{
}

Cache &Cache::shared()
{
    // Allocated once and never deleted, so it stays usable while other statics are destroyed.
    static Cache *const instance = new Cache;
    return *instance;
}

std::optional<QByteArray> Cache::dataCacheValue(const SVGCacheKey &key)
{
    QMutexLocker lock(&dataCacheMutex);
    const DataEntry *entry = dataCache.object(key.keyString());
    return entry ? std::optional<QByteArray>(entry->value) : std::nullopt;
}

std::optional<std::optional<SVG>> Cache::dataCacheRecord(const SVGCacheKey &key)
{
    QMutexLocker lock(&dataCacheMutex);
    const DataEntry *entry = dataCache.object(key.keyString());
    // Outer empty means a miss; inner empty means the stored bytes did not decode as an SVG.
    return entry ? std::optional<std::optional<SVG>>(entry->record) : std::nullopt;
}

void Cache::setDataCacheValue(const QByteArray &value, const SVGCacheKey &key, const std::optional<SVG> &record)
{
    // Decoded outside the lock; a hit then costs no JSON parsing.
    auto *entry = new DataEntry{value, record ? record : SVG::decoded(value)};
    const qsizetype recordBytes = entry->record ? entry->record->data.size() : 0;
    QMutexLocker lock(&dataCacheMutex);
    const QString keyString = key.keyString();
    // For a 2000-byte value, a 1500-byte record and a 68-character key the cost is 2000 + 1500 +
    // 136 = 3636; qMax keeps every cost at least one.
    dataCache.insert(keyString, entry, qMax<qsizetype>(1, value.size() + recordBytes + keyString.size() * 2));
}

std::optional<QString> Cache::conversionFailure(const SVGCacheKey &key)
{
    QMutexLocker lock(&dataCacheMutex);
    const QString *failure = failedConversions.object(key.keyString());
    return failure ? std::optional<QString>(*failure) : std::nullopt;
}

void Cache::setConversionFailure(const QString &description, const SVGCacheKey &key)
{
    QMutexLocker lock(&dataCacheMutex);
    failedConversions.insert(key.keyString(), new QString(description));
}

std::optional<QImage> Cache::imageCacheValue(const ImageCacheKey &key)
{
    QMutexLocker lock(&imageCacheMutex);
    const QImage *image = imageCache.object(key.keyString());
    return image ? std::optional<QImage>(*image) : std::nullopt;
}

void Cache::setImageCacheValue(const QImage &image, const ImageCacheKey &key)
{
    QMutexLocker lock(&imageCacheMutex);
    const QString keyString = key.keyString();
    imageCache.insert(keyString, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() + keyString.size() * 2));
}

qsizetype Cache::dataCacheCount() const
{
    QMutexLocker lock(&dataCacheMutex);
    return dataCache.count();
}

qsizetype Cache::imageCacheCount() const
{
    QMutexLocker lock(&imageCacheMutex);
    return imageCache.count();
}

qsizetype Cache::dataCacheBytes() const
{
    QMutexLocker lock(&dataCacheMutex);
    return dataCache.totalCost();
}

qsizetype Cache::imageCacheBytes() const
{
    QMutexLocker lock(&imageCacheMutex);
    return imageCache.totalCost();
}

} // namespace Formulo
