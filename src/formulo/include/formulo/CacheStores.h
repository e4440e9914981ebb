#pragma once

#include "formulo/Cache.h"

namespace Formulo {

// Reads of a cache's typeset equations (SVG records as JSON). Every read takes
// the store's lock: even a read reorders the store's eviction list.
class DataCacheStore
{
public:
    explicit DataCacheStore(Cache &cache) : cache(&cache) {}

    std::optional<QByteArray> value(const SVGCacheKey &key) const { return cache->dataCacheValue(key); }
    qsizetype count() const { return cache->dataCacheCount(); }

private:
    Cache *cache;
};

// Reads of a cache's equation images, each under the store's lock.
class ImageCacheStore
{
public:
    explicit ImageCacheStore(Cache &cache) : cache(&cache) {}

    std::optional<QImage> value(const ImageCacheKey &key) const { return cache->imageCacheValue(key); }
    qsizetype count() const { return cache->imageCacheCount(); }

private:
    Cache *cache;
};

} // namespace Formulo
