#include "platform/CallableFunctions.h"

#include "platform/CallCompletion.h"

#include "platform/CallableReply.h"
#include "platform/NetworkErrorMapping.h"
#include "platform/ReadOnceBody.h"
#include "platform/UrlError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

Result<QJsonValue> outcome(QNetworkReply *reply, bool timedOut)
{
    if (timedOut)
        return UrlError::make(UrlError::timedOut, QStringLiteral("The request timed out."));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return NetworkErrorMapping::toAppError(reply->error(), reply->errorString());
    return CallableReply::decode(status.toInt(), reply->readAll());
}

} // namespace

CallableFunctions::CallableFunctions(FunctionsConfiguration configuration,
                                     std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent), m_configuration(std::move(configuration)), m_timeout(timeout), m_network(this)
{
}

void CallableFunctions::call(const QString &functionName, const QJsonValue &argument,
                             QObject *context, Completion completion)
{
    call(functionName, Argument([argument] { return argument; }), context, std::move(completion));
}

void CallableFunctions::call(const QString &functionName, Argument argument, QObject *context,
                             Completion completion)
{
    // Made here, where `context` is known to live; it always completes on a
    // later turn of the context's thread, never inside call().
    auto *delivery = new CallCompletion(context, std::move(completion));
    if (QThread::currentThread() == thread()) {
        start(functionName, argument(), delivery);
        return;
    }
    delivery->moveToThread(thread());
    QMetaObject::invokeMethod(this, [this, functionName, argument = std::move(argument), delivery] {
        start(functionName, argument(), delivery);
    });
}

void CallableFunctions::start(const QString &functionName, const QJsonValue &argument,
                              CallCompletion *delivery)
{
    // A call still under way when the client goes is dropped with it.
    delivery->setParent(this);
    const QUrl url = m_configuration.url(functionName);
    if (!url.isValid()) {
        delivery->finish(UrlError::make(UrlError::badURL,
                                        QStringLiteral("No usable address for function %1.").arg(functionName)));
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("data"), argument}}).toJson(QJsonDocument::Compact);
    // Sent once: a connection that closes before the reply fails the call
    // instead of running the function a second time.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *upload = new ReadOnceBody(body);
    QNetworkReply *reply = m_network.post(request, upload);
    upload->setParent(reply);

    // A whole-request deadline, so a chat never waits forever on a silent server.
    auto timedOut = std::make_shared<bool>(false);
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    deadline->start(m_timeout);

    connect(reply, &QNetworkReply::finished, this, [reply, timedOut, delivery] {
        reply->deleteLater();
        delivery->finish(outcome(reply, *timedOut));
    });
}
