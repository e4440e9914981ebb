#pragma once

// Every test process starts with the cloud function's emulator address
// pointed at a loopback port where nothing listens: a test that makes the
// real services without a fake function of its own fails there, instead of
// calling the hosted function.
namespace ClosedFunctionAddress {

// Sets the emulator address to such a port unless one is set already.
void installDefault();
// Points the emulator address at such a port, whatever it held.
void install();

} // namespace ClosedFunctionAddress
