#pragma once

namespace Formulo {

// Sets the JavaScript engine's process-wide options, once; to be called
// before its first context is made. Kept apart from Qt's headers: the engine's option
// interface brings GLib's.
void settleJavaScriptEngineOptions();

} // namespace Formulo
