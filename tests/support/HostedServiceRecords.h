#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class DesktopShareSheet;
class RecordingImpactFeedbackGenerator;
class RecordingSelectionFeedbackGenerator;

// Redirects the recording hosted services to a fresh temporary folder for
// its lifetime, and reads back what each of them recorded. It also hands the
// views a recording share sheet and tap feedback of its own, as the app's
// views builder hands in the container's.
class HostedServiceRecords
{
public:
    HostedServiceRecords();
    ~HostedServiceRecords();
    HostedServiceRecords(const HostedServiceRecords &) = delete;
    HostedServiceRecords &operator=(const HostedServiceRecords &) = delete;

    QString directory() const { return m_directory.path(); }

    // The product-analytics events uploaded so far, after uploading the queue.
    QList<QJsonObject> amplitude() const;
    QList<QJsonObject> firebaseAnalytics() const;
    QList<QJsonObject> crashReporter() const;
    // How many analytics events of this name were logged.
    int eventCount(const QString &name) const;

    // The records of one JSON-lines file in the folder.
    QList<QJsonObject> read(const QString &fileName) const;

private:
    QTemporaryDir m_directory;
    std::unique_ptr<DesktopShareSheet> m_shareSheet;
    std::unique_ptr<RecordingSelectionFeedbackGenerator> m_selectionFeedback;
    std::unique_ptr<RecordingImpactFeedbackGenerator> m_impactFeedback;
};
