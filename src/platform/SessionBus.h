#pragma once

#include <future>

namespace SessionBus {

// On a Linux desktop the platform's accessibility bridge connects to the
// session bus when the window's first item is laid out, and the main thread
// waits for it; with no bus running, libdbus forks the whole process to try
// to start one. Connecting first, on a thread of its own while the app sets
// up, leaves the bridge a connection already made (or already refused).
// Elsewhere there is no such bridge, and this does nothing.
std::future<void> connectAhead();

} // namespace SessionBus
