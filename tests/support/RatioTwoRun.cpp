#include "support/RatioTwoRun.h"

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

namespace RatioTwoRun {

namespace {

// ctest names a case's own limit where it differs from the usual one.
std::chrono::seconds caseTimeLimit()
{
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("VARLO_TEST_CASE_TIMEOUT_S", &given);
    return std::chrono::seconds(given && seconds > 0 ? seconds : VARLO_TEST_CASE_TIMEOUT_S);
}

// Started with the process, as ctest's and QtTest's limits are.
const QDeadlineTimer caseDeadline(caseTimeLimit());
// Time to end the child and say which function did not finish.
constexpr std::chrono::seconds reportMargin(15);

// Where a run that was ended had got to: its last result line, and the
// functions asked for that it never reached.
QByteArray progressOf(const QStringList &testArguments, const QByteArray &output)
{
    QByteArray last;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("PASS") || line.startsWith("FAIL") || line.startsWith("SKIP"))
            last = line;
    }
    QByteArrayList notReached;
    for (const QString &argument : testArguments) {
        if (!argument.startsWith(QLatin1Char('-')) && !output.contains("::" + argument.toUtf8() + '('))
            notReached.append(argument.toUtf8());
    }
    return "last result: " + (last.isEmpty() ? QByteArray("none") : last) + "; not reached: "
        + (notReached.isEmpty() ? QByteArray("none") : notReached.join(", "));
}

} // namespace

bool isThisRun()
{
    return qgetenv("QT_SCALE_FACTOR") == "2";
}

std::optional<QByteArray> failure(const QStringList &testArguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), TestRegistry::argumentsForThisCase(testArguments));
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(caseDeadline.remainingTimeAsDuration()
                                                                            - reportMargin);
    if (!child.waitForFinished(int(std::max<qint64>(left.count(), 1)))) {
        child.kill();
        child.waitForFinished();
        const QByteArray output = child.readAllStandardOutput();
        return "the ratio-2 run had not finished near the case's time limit (" + progressOf(testArguments, output)
            + ")\n" + output.right(3000);
    }
    if (child.exitCode() != 0)
        return child.readAllStandardOutput().right(3000);
    return std::nullopt;
}

} // namespace RatioTwoRun
