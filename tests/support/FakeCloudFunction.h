#pragma once

#include "platform/FunctionsConfiguration.h"
#include "support/FakeReply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <chrono>
#include <deque>

class QTcpSocket;

// One request as the fake function received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;
    // The envelope's "data" object: the request record as sent.
    QJsonObject data;
    // Why the real function would have rejected it; empty for a well-formed request.
    QStringList problems;
    std::chrono::steady_clock::time_point arrival;
};

// A stand-in for the cloud function "chatRequest" on 127.0.0.1 (a free port): it
// checks each request's envelope and shape, records it, and answers from a script.
// Point a client at it with configuration() or by exporting emulatorHost() as
// VARLO_FUNCTIONS_EMULATOR_HOST. Stops itself when destroyed.
class FakeCloudFunction : public QObject
{
    Q_OBJECT
public:
    static inline const QString projectId = QStringLiteral("varlo-test");
    static inline const QString region = QStringLiteral("test-region");
    static inline const QString functionName = QStringLiteral("chatRequest");

    explicit FakeCloudFunction(QObject *parent = nullptr);
    ~FakeCloudFunction() override;

    bool start();
    // Serves the function under another project and region, such as those
    // the app ships with, instead of projectId and region.
    void serveProject(const QString &project, const QString &projectRegion);
    quint16 port() const { return m_server.serverPort(); }
    QString emulatorHost() const;
    FunctionsConfiguration configuration() const;

    // Replies are used in order, one per request; when the script runs out,
    // every request gets the default reply (at first, the answer "Fake answer").
    void enqueue(const FakeReply &reply) { m_script.push_back(reply); }
    void setDefaultReply(const FakeReply &reply) { m_defaultReply = reply; }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Spins the event loop until `count` requests have arrived or the time is up.
    bool waitForRequests(qsizetype count, int timeoutMs = 10000);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, RecordedRequest request);
    static void send(QTcpSocket *socket, const FakeReply &reply);

    // A child, so the function moves to another thread whole.
    QTcpServer m_server{this};
    QHash<QTcpSocket *, QByteArray> m_buffers;
    std::deque<FakeReply> m_script;
    FakeReply m_defaultReply = FakeReply::answer(QStringLiteral("Fake answer"));
    QList<RecordedRequest> m_requests;
    QString m_projectId = projectId;
    QString m_region = region;
};
