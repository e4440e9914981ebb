#include "services/NetworkService/NetworkService.h"

#include "platform/UrlError.h"
#include "services/NetworkService/GptResponce.h"

#include <QCoreApplication>

NetworkService::NetworkService() : NetworkService(FunctionsConfiguration::fromAppResources()) {}

NetworkService::NetworkService(FunctionsConfiguration configuration, std::chrono::milliseconds timeout)
    : m_configuration(std::move(configuration)), m_timeout(timeout)
{
}

NetworkService::~NetworkService() = default;

CallableFunctions &NetworkService::functions()
{
    // Made on first use, possibly from two callers at once; it always lives on the main thread.
    std::call_once(m_functionsCreated, [this] {
        m_functions = std::make_unique<CallableFunctions>(m_configuration, m_timeout);
        if (QCoreApplication *application = QCoreApplication::instance())
            m_functions->moveToThread(application->thread());
    });
    return *m_functions;
}

void NetworkService::sendChatRequest(const GptRequest &request, QObject *context, ReplyHandler handler)
{
    functions().call(functionName, request.toJson(), context,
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
                         if (responce.value().choices.isEmpty()) {
                             handler(UrlError::make(UrlError::badServerResponse));
                             return;
                         }
                         handler(responce.value().choices.first().text);
                     });
}
