#pragma once

#include <QJsonValue>
#include <QStringList>

// What the cloud function "chatRequest" would reject: checks a callable envelope
// {"data": request} against the request's wire shape (keys, roles, request types,
// the JPEG data URL with its Base64 broken into 64-character CRLF lines).
namespace ChatRequestShape {

// Empty when the envelope is well formed; otherwise one line per problem.
QStringList problems(const QJsonValue &envelope);

} // namespace ChatRequestShape
