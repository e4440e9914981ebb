#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// An append-only file of JSON objects, one per line, kept in the app's data
// folder. The recording service layers write what they receive through it.
// Safe to use from any thread; a failed write is warned about and dropped so
// the app keeps running.
class JsonLinesFile
{
public:
    explicit JsonLinesFile(QString fileName);

    QString fileName() const { return m_fileName; }
    // Where the file lives now: the folder may be redirected at any time.
    QString path() const;

    // Each record on a line of its own, even after a line cut short. False
    // when the records could not all be written (after the warning).
    bool append(const QJsonObject &record) const;
    bool append(const QList<QJsonObject> &records) const;
    // The records written so far; a line cut short or unreadable is skipped.
    QList<QJsonObject> read() const;
    // Empties the file.
    void clear() const;

    // The folder every such file goes to: the app's data location unless
    // redirected (tests use a temporary folder). An empty path restores it.
    static QString directory();
    static void setDirectory(const QString &path);

private:
    QString m_fileName;
};
