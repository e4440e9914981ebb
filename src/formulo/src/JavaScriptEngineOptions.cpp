#include "JavaScriptEngineOptions.h"

#include <jsc/jsc.h>

namespace Formulo {

void settleJavaScriptEngineOptions()
{
    // Once: the options freeze with the first context, and setting one
    // after that crashes the engine.
    [[maybe_unused]] static const bool settled = [] {
        // MathJax's functions reach the engine's top tier only after hundreds of
        // conversions; compiling them there holds megabytes per answer for good
        // and brings no gain over the tier below for a few equations at a time.
        return jsc_options_set_boolean(JSC_OPTIONS_USE_FTL, FALSE);
    }();
}

} // namespace Formulo
