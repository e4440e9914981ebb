#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// A second run of the same test case in a child process drawn at device pixel
// ratio 2, for tests whose ratio is fixed when the application starts.
namespace RatioTwoRun {

// True inside that child run.
bool isThisRun();

// Runs these QtTest arguments of this case in the child; nothing when it
// passed, else why it did not (the end of what it printed). The child gets
// what is left of the case's time limit, less a margin to report in: one
// that is still running then is ended, and the test functions it had not
// finished are named.
std::optional<QByteArray> failure(const QStringList &testArguments);

} // namespace RatioTwoRun
