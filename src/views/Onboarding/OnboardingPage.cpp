/*
 * Lists the first-run pages and maps each to its raw value, its event number and its localized
 * title. Raw values double as positions in allCases.
 */
#include "views/Onboarding/OnboardingPage.h"

#include "common/LocalizedText.h"

namespace OnboardingPages {

QList<OnboardingPage> allCases()
{
    return {OnboardingPage::welocme, OnboardingPage::scanMath, OnboardingPage::scanText,
            OnboardingPage::anyTopic};
}

std::optional<OnboardingPage> fromRawValue(int raw)
{
    // The bound is the count of allCases, and raw is used as an index, so each enumerator's value
    // must equal its position.
    if (raw < 0 || raw >= allCases().size())
        return std::nullopt;
    return allCases().at(raw);
}

QString eventNumber(OnboardingPage page)
{
    // The raw value plus one, so scanMath (1) gives "2".
    return QString::number(int(page) + 1);
}

QString title(OnboardingPage page)
{
    switch (page) {
    case OnboardingPage::welocme:
        return LocalizedText::Onboarding::Welcome::title();
    case OnboardingPage::scanMath:
        return LocalizedText::Onboarding::ScanMath::title();
    case OnboardingPage::scanText:
        return LocalizedText::Onboarding::ScanText::title();
    case OnboardingPage::anyTopic:
        return LocalizedText::Onboarding::AnyTopic::title();
    }
    // Reached only for values outside the enumerators.
    Q_UNREACHABLE();
}

} // namespace OnboardingPages
