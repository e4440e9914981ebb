#include "TestRegistry.h"

#include "support/ClosedFunctionAddress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace TestRegistry {
namespace {

// A function-local static: registrations run during static initialisation,
// in no fixed order across files.
QMap<QString, Runner> &runners()
{
    static QMap<QString, Runner> map;
    return map;
}

QString runningCase;

void listCases(const char *program)
{
    std::fprintf(stderr, "usage: %s <case> [QtTest options]\ncases:\n", program);
    for (const QString &name : runners().keys())
        std::fprintf(stderr, "  %s\n", qPrintable(name));
}

} // namespace

Registration::Registration(const char *sourceFile, Runner runner)
{
    const QString name = QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName();
    if (runners().contains(name)) {
        std::fprintf(stderr, "two test cases are named %s\n", qPrintable(name));
        std::abort();
    }
    runners().insert(name, runner);
}

int run(int argc, char **argv)
{
    const auto found = argc > 1 ? runners().constFind(QString::fromLocal8Bit(argv[1]))
                                : runners().constEnd();
    if (found == runners().constEnd()) {
        listCases(argc > 0 ? argv[0] : "tests");
        return 2;
    }
    // Each case keeps the application name it had as an executable of its
    // own, so cases of one area running side by side keep apart test data.
    QCoreApplication::setApplicationName(found.key());
    runningCase = found.key();
    ClosedFunctionAddress::installDefault();

    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found.value()(argc - 1, arguments.data());
}

QStringList argumentsForThisCase(const QStringList &testArguments)
{
    return QStringList{runningCase} + testArguments;
}

} // namespace TestRegistry
