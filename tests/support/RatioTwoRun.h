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
// passed, else why it did not (the end of what it printed).
std::optional<QByteArray> failure(const QStringList &testArguments, int timeoutMs);

} // namespace RatioTwoRun
