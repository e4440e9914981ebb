#include "formulo/Cache.h"

#include <QMutexLocker>

namespace Formulo {

Cache::Cache(qsizetype dataCacheBytes, qsizetype imageCacheBytes)
    : dataCache(dataCacheBytes), imageCache(imageCacheBytes)
{
}

Cache &Cache::shared()
{
    static Cache *const instance = new Cache;
    return *instance;
}

std::optional<QByteArray> Cache::dataCacheValue(const SVGCacheKey &key)
{
    QMutexLocker lock(&dataCacheMutex);
    const QByteArray *value = dataCache.object(key.keyString());
    return value ? std::optional<QByteArray>(*value) : std::nullopt;
}

void Cache::setDataCacheValue(const QByteArray &value, const SVGCacheKey &key)
{
    QMutexLocker lock(&dataCacheMutex);
    const QString keyString = key.keyString();
    dataCache.insert(keyString, new QByteArray(value), qMax<qsizetype>(1, value.size() + keyString.size() * 2));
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
