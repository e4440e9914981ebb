#pragma once

#include "formulo/MathJax.h"

#include <JavaScriptCore/JavaScript.h>

namespace Formulo {

// The engine's synchronous collection is exported by its library but declared
// only in its private headers, and a library update may drop it; it is looked
// up when called. Without it the public JSGarbageCollect hints at a collection.
void collectGarbageNow(JSContextRef context, const MathJax::SymbolLookup &lookUp);

// The symbol as the dynamic linker finds it in the process; null without it.
void *lookUpInProcess(const char *name);

} // namespace Formulo
