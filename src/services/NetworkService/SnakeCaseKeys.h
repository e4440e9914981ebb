#pragma once

#include <QString>

// "finish_reason" -> "finishReason": the words after the first are capitalised
// and joined; leading and trailing underscores stay; a key without an inner
// underscore is kept as it is.
QString convertFromSnakeCase(const QString &key);
