#include "support/ClosedFunctionAddress.h"

#include "platform/FunctionsConfiguration.h"

#include <QByteArray>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ClosedFunctionAddress {
namespace {

// A port the system just handed out on loopback and took back: closed, and
// not handed out again soon.
quint16 closedLoopbackPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        qFatal("ClosedFunctionAddress: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port stays zero from the brace initialisation, so bind asks the system for any free
    // port, and getsockname reads back which one it gave.
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("ClosedFunctionAddress: no port on loopback");
    ::close(socket);
    return ntohs(address.sin_port);
}

} // namespace

void install()
{
    qputenv(FunctionsConfiguration::emulatorHostVariable,
            "127.0.0.1:" + QByteArray::number(closedLoopbackPort()));
}

void installDefault()
{
    // An address the environment already gives, such as a test's own fake function, is left in
    // place.
    if (!qEnvironmentVariableIsSet(FunctionsConfiguration::emulatorHostVariable))
        install();
}

} // namespace ClosedFunctionAddress
