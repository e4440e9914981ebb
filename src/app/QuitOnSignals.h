#pragma once

// SIGTERM and SIGINT end the app through its normal shutdown (the event loop
// returns and aboutToQuit is emitted), so what is kept until then, such as
// the analytics queue, is written out. SIGXFSZ is ignored, so that a file-size
// limit fails a write instead of ending the app. Call once the application
// object exists.
namespace QuitOnSignals {

void install();

} // namespace QuitOnSignals
