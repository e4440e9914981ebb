#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QJsonValue>

// Reads what a callable function answered over HTTP: {"result": value} (or
// {"data": value}) on success, {"error": {"status", "message", "details"?}} on failure.
namespace CallableReply {

Result<QJsonValue> decode(int httpStatus, const QByteArray &body);

} // namespace CallableReply
