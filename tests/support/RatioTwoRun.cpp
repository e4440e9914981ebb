#include "support/RatioTwoRun.h"

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace RatioTwoRun {

bool isThisRun()
{
    return qgetenv("QT_SCALE_FACTOR") == "2";
}

std::optional<QByteArray> failure(const QStringList &testArguments, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), TestRegistry::argumentsForThisCase(testArguments));
    if (!child.waitForFinished(timeoutMs))
        return QByteArrayLiteral("the ratio-2 run did not finish in time");
    if (child.exitCode() != 0)
        return child.readAllStandardOutput().right(3000);
    return std::nullopt;
}

} // namespace RatioTwoRun
