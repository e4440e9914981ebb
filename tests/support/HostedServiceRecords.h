#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// Redirects the recording hosted services to a fresh temporary folder for
// its lifetime, and reads back what each of them recorded.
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

    // The records of one JSON-lines file in the folder.
    QList<QJsonObject> read(const QString &fileName) const;

private:
    QTemporaryDir m_directory;
};
