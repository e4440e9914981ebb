/*
 * Reads a whole file in one call, or returns empty bytes when it cannot be opened.
 */
#include "support/FileBytes.h"

#include <QFile>

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
