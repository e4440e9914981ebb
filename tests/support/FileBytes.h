#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the file at `path`; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
