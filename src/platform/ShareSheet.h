#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// How writing a shared item to a file ended.
enum class SaveOutcome {
    saved,
    // The path names a folder.
    isFolder,
    // The folder or the file may not be written.
    notAllowed,
    // The disk filled up before the whole text was written.
    diskFull,
    failed,
};

// The outcome as records name it: "saved", "isFolder", "notAllowed", "diskFull", "failed".
QString saveOutcomeName(SaveOutcome outcome);

// What this device can do with a shared item (a text or a link).
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;

    // The sheet opened with these items (texts, or links as their address).
    virtual void present(const QStringList &activityItems) = 0;
    virtual void copy(const QString &item) = 0;
    // Writes the item as UTF-8 text to a file the user chose, whole or not at all.
    virtual SaveOutcome saveToFile(const QString &item, const QString &path) = 0;
    // Opens a web link in the desktop's browser; false when nothing opened it.
    virtual bool openLink(const QUrl &link) = 0;
};
