#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// A file the app writes whole replaces the old one only once all of it is
// written: on a full disk or past a file-size limit the old file stays as it
// was, never emptied or cut short.
namespace WholeFile {

struct Failure {
    QFileDevice::FileError error;
    QString reason;
};

// Why the file could not be replaced, or nothing when it was. The new file
// takes `permissions` when given, from the start.
std::optional<Failure> replace(const QString &path, const QByteArray &contents,
                               std::optional<QFileDevice::Permissions> permissions = std::nullopt);

} // namespace WholeFile
