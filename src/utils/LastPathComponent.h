#pragma once

#include <QString>
#include <QStringList>

// The last non-empty "/"-separated piece of a path; the path itself when it
// has none ("a/b/" gives "b", "/" gives "/").
inline QString lastPathComponent(const QString &path)
{
    const QStringList pieces = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? path : pieces.last();
}
