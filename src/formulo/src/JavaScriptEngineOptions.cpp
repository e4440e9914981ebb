#include "JavaScriptEngineOptions.h"

#include <jsc/jsc.h>

namespace Formulo {

void settleJavaScriptEngineOptions()
{
    // MathJax's functions reach the engine's top tier only after hundreds of
    // conversions; compiling them there holds megabytes per answer for good
    // and brings no gain over the tier below for a few equations at a time.
    jsc_options_set_boolean(JSC_OPTIONS_USE_FTL, FALSE);
    // The engine lets a small heap grow to four times what survived the last
    // collection before it collects again: after the warm-up MathJax keeps
    // about 12 MB, and the 35 MB of garbage allowed on top stayed resident
    // while the app rested. Collections that come sooner take a few
    // milliseconds each and leave the compiled code in place.
    jsc_options_set_double("heapGrowthMaxIncrease", 0.5);
}

} // namespace Formulo
