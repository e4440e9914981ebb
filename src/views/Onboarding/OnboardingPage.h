#pragma once

#include <QList>
#include <QString>

#include <optional>

// The first-run pages, in the order they are shown.
enum class OnboardingPage { welocme = 0, scanMath = 1, scanText = 2, anyTopic = 3 };

namespace OnboardingPages {

QList<OnboardingPage> allCases();
// The page of a raw value (0 to 3); none for any other number.
std::optional<OnboardingPage> fromRawValue(int raw);
// The page's number in usage events, "1" to "4".
QString eventNumber(OnboardingPage page);
QString title(OnboardingPage page);

} // namespace OnboardingPages
