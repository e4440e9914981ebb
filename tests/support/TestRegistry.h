#pragma once

// Test files keep their usual QTEST_MAIN line; with this header included
// first (the test areas' precompiled header does it) the line registers the
// test case instead of defining main(), so one executable per test area holds
// many cases and runs the one named on its command line.

#include <QTest>

namespace TestRegistry {

using Runner = int (*)(int argc, char **argv);

struct Registration
{
    Registration(const char *sourceFile, Runner runner);
};

// Runs the case named by argv[1] (its file name without extension) with the
// remaining arguments; lists the known cases when the name is missing or unknown.
int run(int argc, char **argv);

// Arguments that run this same case again in a child process of this
// executable, with the given QtTest arguments.
QStringList argumentsForThisCase(const QStringList &testArguments);

} // namespace TestRegistry

// Its names carry the test class: a unity build puts several test files in
// one translation unit.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    namespace {                                                                                    \
    int runRegisteredTest##TestObject(int argc, char *argv[])                                      \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    const TestRegistry::Registration registration##TestObject(__FILE__, runRegisteredTest##TestObject);\
    }
