/*
 * Forces a JavaScript garbage collection through a symbol resolved at run time, and falls back to
 * the engine's public collection request when the lookup finds nothing.
 */
#include "GarbageCollection.h"

#include <dlfcn.h>

namespace Formulo {

void collectGarbageNow(JSContextRef context, const MathJax::SymbolLookup &lookUp)
{
    using Collect = void (*)(JSContextRef);
    if (const auto collect = reinterpret_cast<Collect>(lookUp("JSSynchronousGarbageCollectForDebugging")))
        collect(context);
    else
        JSGarbageCollect(context);
}

void *lookUpInProcess(const char *name)
{
    return dlsym(RTLD_DEFAULT, name);
}

} // namespace Formulo
