/*
 * Decides whether a URL scheme has a usable handler by walking the desktop's association files in
 * precedence order. levels() builds the ordered config and data folders from the environment.
 * entries() parses one file into its section-to-ids map for a single MIME type. installed() checks
 * a desktop id against the data folders' applications directories. hasSchemeHandler walks the
 * levels once and carries removed ids forward, so a lower level cannot bring back an association
 * that a higher one removed.
 */
#include "platform/SchemeHandlers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Splits a colon-separated path variable, using the fallback when the variable is unset or empty;
// empty pieces are dropped, so "/a::/b" gives two folders.
QStringList envPaths(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// One folder's association files, highest precedence first; config folders
// have no cache.
struct Level
{
    QString list;
    QString cache;
};

// Config folders come first and each gives only a list; data folders follow and each gives a list
// and a cache under applications. Within each group, the *_HOME folders precede the *_DIRS ones.
QList<Level> levels()
{
    const QString home = QDir::homePath();
    QList<Level> found;
    const QStringList configDirs = envPaths("XDG_CONFIG_HOME", home + QStringLiteral("/.config"))
                                   + envPaths("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString &dir : configDirs)
        found.append({dir + QStringLiteral("/mimeapps.list"), QString()});
    for (const QString &dir : envPaths("XDG_DATA_HOME", home + QStringLiteral("/.local/share"))
                                  + envPaths("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        found.append({dir + QStringLiteral("/applications/mimeapps.list"),
                      dir + QStringLiteral("/applications/mimeinfo.cache")});
    return found;
}

// These are the applications folders where installed() looks for desktop files: exactly the data
// levels, since only those carry a cache path.
QStringList applicationDirs()
{
    QStringList dirs;
    for (const Level &level : levels()) {
        if (!level.cache.isEmpty())
            dirs.append(QFileInfo(level.cache).path());
    }
    return dirs;
}

// The desktop ids the file lists for the type, by section.
QHash<QString, QStringList> entries(const QString &path, const QString &type)
{
    QHash<QString, QStringList> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    QString section;
    // Lines before any [section] header are filed under the empty section name. A key that matches
    // the type on several lines or in several sections gathers all its ids.
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only the exact key counts: a line for "x-scheme-handler/mailtox" does not match the type
        // "x-scheme-handler/mailto".
        if (equals < 0 || line.left(equals).trimmed() != type)
            continue;
        for (const QString &id : line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            found[section].append(id.trimmed());
    }
    return found;
}

bool installed(const QString &id, const QStringList &dirs)
{
    // An id names a file in an applications folder, never a path.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return false;
    // The id is tried in every folder in turn, and it counts if any one of them holds a regular
    // file by that name.
    return std::any_of(dirs.cbegin(), dirs.cend(),
                       [&](const QString &dir) { return QFileInfo(dir + QLatin1Char('/') + id).isFile(); });
}

} // namespace

bool hasSchemeHandler(const QString &scheme)
{
    const QString type = QStringLiteral("x-scheme-handler/") + scheme;
    const QStringList dirs = applicationDirs();
    // A removal hides what files of lower precedence associate.
    QSet<QString> removed;
    const auto usable = [&](const QStringList &ids) {
        return std::any_of(ids.cbegin(), ids.cend(),
                           [&](const QString &id) { return !removed.contains(id) && installed(id, dirs); });
    };
    for (const Level &level : levels()) {
        const QHash<QString, QStringList> listed = entries(level.list, type);
        if (usable(listed.value(QStringLiteral("Default Applications")))
            || usable(listed.value(QStringLiteral("Added Associations"))))
            return true;
        // Removals are recorded after this level's default and added entries are checked. They
        // therefore hide ids in this level's cache and in every lower level, but not ids that this
        // same file lists as default or added.
        for (const QString &id : listed.value(QStringLiteral("Removed Associations")))
            removed.insert(id);
        // The cache is read only after the level's list has given no usable id, and it too skips
        // ids removed at this level or above.
        if (!level.cache.isEmpty() && usable(entries(level.cache, type).value(QStringLiteral("MIME Cache"))))
            return true;
    }
    return false;
}
