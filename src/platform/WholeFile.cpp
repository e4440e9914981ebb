#include "platform/WholeFile.h"

#include <QSaveFile>

namespace WholeFile {

std::optional<Failure> replace(const QString &path, const QByteArray &contents,
                               std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{file.error(), file.errorString()};
    if (permissions)
        file.setPermissions(*permissions);
    // A buffered write succeeds and its flush may fail later, inside commit(),
    // which would still put the short file in place: both are checked, and the
    // file that is not committed is discarded with the old one kept.
    if (file.write(contents) != contents.size() || !file.flush())
        return Failure{file.error(), file.errorString()};
    if (!file.commit())
        return Failure{file.error(), file.errorString()};
    return std::nullopt;
}

} // namespace WholeFile
