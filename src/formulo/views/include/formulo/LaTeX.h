#pragma once

#include "formulo/CacheStores.h"

namespace Formulo {

// What the LaTeX view type offers besides its views (LaTeX.qml): reads of the
// render cache that every view of the process shares.
class LaTeX
{
public:
    LaTeX() = delete;

    static DataCacheStore dataCache() { return DataCacheStore(Cache::shared()); }
    static ImageCacheStore imageCache() { return ImageCacheStore(Cache::shared()); }
};

} // namespace Formulo
