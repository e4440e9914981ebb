/*
 * Sends chat requests through a CallableFunctions client that is created on first use and moved to
 * a dedicated QThread, and turns each raw reply into the first choice's text. stop sets a flag
 * that sendChatRequest checks, then deletes the client on its own thread and ends that thread; the
 * destructor calls stop as well.
 */
#include "services/NetworkService/NetworkService.h"

#include "platform/UrlError.h"
#include "services/NetworkService/GptResponce.h"


NetworkService::NetworkService() : NetworkService(FunctionsConfiguration::fromAppResources()) {}

NetworkService::NetworkService(FunctionsConfiguration configuration, std::chrono::milliseconds timeout)
    : m_configuration(std::move(configuration)), m_timeout(timeout)
{
}

NetworkService::~NetworkService()
{
    stop();
}

void NetworkService::stop()
{
    m_stopped = true;
    // If the thread never started, no client was made and there is nothing to tear down.
    if (!m_thread.isRunning())
        return;
    // The client and its network go on their own thread; requests still under
    // way are dropped with their handlers, and whatever those held goes with them.
    CallableFunctions *functions = m_functions.release();
    // Blocking queued, so the client is deleted on its own thread and stop does not go on to quit
    // the thread until that deletion has run.
    QMetaObject::invokeMethod(functions, [functions] { delete functions; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

CallableFunctions &NetworkService::functions()
{
    // Made on first use, possibly from two callers at once.
    std::call_once(m_functionsCreated, [this] {
        // The client is built on the caller's thread and only then moved to the worker thread.
        m_functions = std::make_unique<CallableFunctions>(m_configuration, m_timeout);
        m_thread.setObjectName(QStringLiteral("NetworkService"));
        m_thread.start();
        m_functions->moveToThread(&m_thread);
    });
    return *m_functions;
}

void NetworkService::sendChatRequest(const GptRequest &request, QObject *context, ReplyHandler handler)
{
    if (m_stopped)
        return;
    // The request is captured by value and turned into JSON only when the client calls the
    // argument.
    functions().call(functionName, CallableFunctions::Argument([request] { return request.toJson(); }), context,
                     [handler = std::move(handler)](Result<QJsonValue> result) {
                         if (!result) {
                             handler(result.error());
                             return;
                         }
                         const Result<GptResponce> responce = GptResponce::decode(result.value());
                         if (!responce) {
                             handler(responce.error());
                             return;
                         }
                         // A reply that decodes but has no choices is reported as a bad server
                         // response.
                         if (responce.value().choices.isEmpty()) {
                             handler(UrlError::make(UrlError::badServerResponse));
                             return;
                         }
                         handler(responce.value().choices.first().text);
                     });
}
