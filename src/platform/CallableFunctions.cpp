#include "platform/CallableFunctions.h"

#include "platform/CallableReply.h"
#include "platform/NetworkErrorMapping.h"
#include "platform/UrlError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

void deliver(QObject *context, CallableFunctions::Completion completion, Result<QJsonValue> result)
{
    // Always on a later turn of the context's own thread, never inside call();
    // dropped when the context is gone by then.
    QMetaObject::invokeMethod(
        context, [completion = std::move(completion), result = std::move(result)] { completion(result); },
        Qt::QueuedConnection);
}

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
    if (QThread::currentThread() == thread()) {
        start(functionName, argument, context, std::move(completion));
        return;
    }
    QMetaObject::invokeMethod(this, [this, functionName, argument, context = QPointer(context),
                                     completion = std::move(completion)]() mutable {
        if (context)
            start(functionName, argument, context, std::move(completion));
    });
}

void CallableFunctions::start(const QString &functionName, const QJsonValue &argument,
                              QObject *context, Completion completion)
{
    const QUrl url = m_configuration.url(functionName);
    if (!url.isValid()) {
        deliver(context, std::move(completion),
                UrlError::make(UrlError::badURL,
                               QStringLiteral("No usable address for function %1.").arg(functionName)));
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("data"), argument}}).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = m_network.post(request, body);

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

    connect(reply, &QNetworkReply::finished, this,
            [reply, timedOut, context = QPointer(context), completion = std::move(completion)] {
                reply->deleteLater();
                if (context)
                    deliver(context, completion, outcome(reply, *timedOut));
            });
}
