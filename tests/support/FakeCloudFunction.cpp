/*
 * Runs a small HTTP/1.1 server on the loopback interface that plays a callable cloud function for
 * tests. accept() takes each new socket and gives it a byte buffer in m_buffers. readFrom()
 * gathers bytes until the headers and the Content-Length body are in, then parses them into a
 * RecordedRequest. answer() checks the method, path, content type and body shape, picks a reply,
 * records the request, and sends at once or after the reply's delay; send() writes a response and
 * closes the connection. The script queue, default reply and recorded list are shared by all
 * connections, so scripted replies are used in the order requests complete.
 */
#include "support/FakeCloudFunction.h"

#include "support/ChatRequestShape.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// Blank line that ends the HTTP header block; its size of 4 also gives the offset from the header
// end to the body.
const QByteArray headerEnd = QByteArrayLiteral("\r\n\r\n");

// Only the listed codes get their standard phrase; any other code, such as 429, goes out as "429
// Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

FakeCloudFunction::FakeCloudFunction(QObject *parent) : QObject(parent)
{
    // accept() drains every pending connection, so one signal may bring several sockets.
    connect(&m_server, &QTcpServer::newConnection, this, &FakeCloudFunction::accept);
}

FakeCloudFunction::~FakeCloudFunction()
{
    m_server.close();
    // Open connections are aborted here; the sockets are children of this object and are destroyed
    // with it, and delayed sends use the socket as context, so they never run afterwards.
    for (QTcpSocket *socket : m_buffers.keys())
        socket->abort();
}

bool FakeCloudFunction::start()
{
    // Port 0 lets the system pick a free port; read it back with port() after a true return.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString FakeCloudFunction::emulatorHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FakeCloudFunction::serveProject(const QString &project, const QString &projectRegion)
{
    m_projectId = project;
    m_region = projectRegion;
}

FunctionsConfiguration FakeCloudFunction::configuration() const
{
    return FunctionsConfiguration{m_projectId, m_region, emulatorHost()};
}

bool FakeCloudFunction::waitForRequests(qsizetype count, int timeoutMs)
{
    // Counts every request recorded so far, including ones answered with 400, so pass the running
    // total rather than how many more are expected.
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

void FakeCloudFunction::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Parenting ties the socket's lifetime to this object if the connection outlives the test.
        socket->setParent(this);
        m_buffers.insert(socket, {});
        // Bytes may arrive in several chunks; readFrom() runs for each and waits until the whole
        // request is there.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeCloudFunction::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf(headerEnd);
    // Headers not complete yet: keep the bytes and wait for the next readyRead.
    if (headEnd < 0)
        return;

    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    // A request line such as "POST /p/r/f HTTP/1.1" splits on single spaces into method, path and
    // version.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const qsizetype colon = lines.at(index).indexOf(':');
        // Lines with no colon, or one at position 0, are skipped; names are lower-cased so later
        // lookups ignore case, and a repeated name keeps its last value.
        if (colon > 0)
            request.headers.insert(lines.at(index).left(colon).trimmed().toLower(),
                                   lines.at(index).mid(colon + 1).trimmed());
    }
    // A missing or unparsable Content-Length reads as 0, so the request is answered as one with an
    // empty body.
    const qsizetype length = request.headers.value("content-length").toLongLong();
    const qsizetype bodyStart = headEnd + headerEnd.size();
    // Body still short: wait. For example, headers ending at 120 give bodyStart 124, and with
    // length 50 the buffer needs 174 bytes.
    if (buffer.size() - bodyStart < length)
        return;
    request.body = buffer.mid(bodyStart, length);
    // Emptied because every response ends the connection, so no second request is read on it.
    buffer.clear();
    answer(socket, std::move(request));
}

void FakeCloudFunction::answer(QTcpSocket *socket, RecordedRequest request)
{
    request.arrival = std::chrono::steady_clock::now();
    // Built from m_projectId and m_region, so serveProject() has to be called before the client
    // sends.
    const QByteArray expectedPath = QStringLiteral("/%1/%2/%3").arg(m_projectId, m_region, functionName).toUtf8();
    if (request.method != "POST")
        request.problems << QStringLiteral("method %1 is not POST").arg(QString::fromUtf8(request.method));
    if (request.path != expectedPath)
        request.problems << QStringLiteral("path %1 is not %2")
                                .arg(QString::fromUtf8(request.path), QString::fromUtf8(expectedPath));
    if (!request.headers.value("content-type").startsWith("application/json"))
        request.problems << QStringLiteral("Content-Type is not application/json");
    // Malformed JSON gives a null document whose object() is empty, so data becomes an empty
    // object and the shape check still runs.
    const QJsonDocument envelope = QJsonDocument::fromJson(request.body);
    request.data = envelope.object().value(QStringLiteral("data")).toObject();
    request.problems << ChatRequestShape::problems(envelope.object());
    if (!envelope.isObject())
        request.problems << QStringLiteral("the body is not a JSON object");

    FakeReply reply;
    // Any problem takes precedence over the script: the request gets 400 INVALID_ARGUMENT with all
    // problems joined by "; ", and the next scripted reply stays queued.
    if (!request.problems.isEmpty()) {
        reply = FakeReply::error(400, QStringLiteral("INVALID_ARGUMENT"), request.problems.join(u"; "));
    } else if (!m_script.empty()) {
        reply = m_script.front();
        m_script.pop_front();
    } else {
        reply = m_defaultReply;
    }
    // Recorded before sending, so waitForRequests() counts it even when the reply is delayed or
    // dropped.
    m_requests.append(std::move(request));

    if (reply.delay.count() == 0) {
        send(socket, reply);
        return;
    }
    // The socket is the timer's context, so if the socket is deleted first the delayed send never
    // runs.
    QTimer::singleShot(reply.delay, socket, [socket, reply] { send(socket, reply); });
}

void FakeCloudFunction::send(QTcpSocket *socket, const FakeReply &reply)
{
    if (reply.dropConnection) {
        // Closes without any response, so the client sees a failed connection rather than an HTTP
        // status.
        socket->abort();
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.httpStatus) + ' '
                          + reasonPhrase(reply.httpStatus) + "\r\n";
    response += "Content-Type: application/json; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += reply.body;
    socket->write(response);
    // Together with "Connection: close", each exchange ends after one response;
    // disconnectFromHost() first lets the written bytes go out.
    socket->disconnectFromHost();
}
