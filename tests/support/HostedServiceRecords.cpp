/*
 * Gives each test its own folder for the recording services' JSON-lines output, and installs its
 * own share sheet and haptic generators in the views. The constructor flushes the analytics queue
 * before redirecting. The destructor withdraws what it installed, flushes again while the folder
 * is still set, then clears the redirection. Every reader goes through read(), which parses one
 * JSON object per line of a file in the folder.
 */
#include "support/HostedServiceRecords.h"

#include "common/AmplitudeService.h"
#include "platform/DesktopShareSheet.h"
#include "platform/JsonLinesFile.h"
#include "platform/RecordingImpactFeedbackGenerator.h"
#include "platform/RecordingSelectionFeedbackGenerator.h"
#include "views/Common/ActivityViewModel.h"
#include "views/Common/HapticFeedback.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

HostedServiceRecords::HostedServiceRecords()
{
    // Nothing queued by earlier work may land in this folder.
    AmplitudeService::shared().amplitude().flush();
    // Set before anything else is installed, so every later record written through JsonLinesFile
    // lands in the temporary folder.
    JsonLinesFile::setDirectory(m_directory.path());
    m_shareSheet = std::make_unique<DesktopShareSheet>();
    m_selectionFeedback = std::make_unique<RecordingSelectionFeedbackGenerator>();
    m_impactFeedback = std::make_unique<RecordingImpactFeedbackGenerator>(QStringLiteral("light"));
    ActivityViewModel::installSheet(m_shareSheet.get());
    HapticFeedback::install(m_selectionFeedback.get(), m_impactFeedback.get());
}

HostedServiceRecords::~HostedServiceRecords()
{
    // Withdrawn with the same pointers that were installed, before the unique_ptr members destroy
    // them.
    ActivityViewModel::withdrawSheet(m_shareSheet.get());
    HapticFeedback::withdraw(m_selectionFeedback.get(), m_impactFeedback.get());
    // Flushed before the directory is cleared, so queued events are written into this folder and
    // not after the redirection ends.
    AmplitudeService::shared().amplitude().flush();
    JsonLinesFile::setDirectory(QString());
}

QList<QJsonObject> HostedServiceRecords::amplitude() const
{
    AmplitudeService::shared().amplitude().flush();
    return read(QStringLiteral("amplitude.jsonl"));
}

QList<QJsonObject> HostedServiceRecords::firebaseAnalytics() const
{
    return read(QStringLiteral("firebase-analytics.jsonl"));
}

int HostedServiceRecords::eventCount(const QString &name) const
{
    int count = 0;
    // Counts only records whose type is "event" and whose name matches; each bool adds 0 or 1.
    for (const QJsonObject &record : firebaseAnalytics())
        count += record.value(QStringLiteral("type")).toString() == QStringLiteral("event")
                 && record.value(QStringLiteral("name")).toString() == name;
    return count;
}

QList<QJsonObject> HostedServiceRecords::crashReporter() const
{
    return read(QStringLiteral("crashlytics.jsonl"));
}

QList<QJsonObject> HostedServiceRecords::read(const QString &fileName) const
{
    QList<QJsonObject> records;
    QFile file(QDir(m_directory.path()).filePath(fileName));
    // A file that was never written reads as an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // A line that is not a JSON object appends an empty object.
        records.append(QJsonDocument::fromJson(line).object());
    }
    return records;
}
