#pragma once

// SIGTERM and SIGINT end the app through its normal shutdown (the event loop
// returns and aboutToQuit is emitted), so what is kept until then, such as
// the analytics queue, is written out.
namespace QuitOnSignals {

// Past a file-size limit a write then fails with EFBIG and takes its own
// error road, instead of SIGXFSZ ending the app. Call first thing in main:
// the application object's construction may already write a warning to a
// standard error that is a file.
void ignoreFileSizeLimit();
// Call once the application object exists.
void install();

} // namespace QuitOnSignals
