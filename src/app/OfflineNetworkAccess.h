#pragma once

class QQmlEngine;

// QML views never reach the network: every request the engine would make
// (an image, a font, a document) fails at once without a connection. The
// callable client keeps a manager of its own.
namespace OfflineNetworkAccess {

void installInto(QQmlEngine &engine);

} // namespace OfflineNetworkAccess
