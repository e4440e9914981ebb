/*
 * Converts a snake-case key to camel case while keeping its leading and trailing underscores.
 */
#include "services/NetworkService/SnakeCaseKeys.h"

#include <QStringList>

QString convertFromSnakeCase(const QString &key)
{
    qsizetype first = 0;
    while (first < key.size() && key.at(first) == QLatin1Char('_'))
        ++first;
    // An empty key or one made only of underscores comes back unchanged.
    if (first == key.size())
        return key;
    qsizetype last = key.size() - 1;
    while (key.at(last) == QLatin1Char('_'))
        --last;

    const QString middle = key.mid(first, last - first + 1);
    const QStringList words = middle.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // A single word means there is no inner underscore to join, as in "_id_"; repeated inner
    // underscores are skipped as empty parts.
    if (words.size() == 1)
        return key;

    QString joined = words.first().toLower();
    for (qsizetype index = 1; index < words.size(); ++index) {
        const QString &word = words.at(index);
        joined += word.left(1).toUpper() + word.mid(1).toLower();
    }
    // Example: "__finish_REASON_" has the middle "finish_REASON", which joins to "finishReason",
    // giving "__finishReason_".
    return key.left(first) + joined + key.mid(last + 1);
}
