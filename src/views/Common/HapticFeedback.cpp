/*
 * Keeps process-wide pointers to the installed generators and hands out do-nothing generators
 * while none is installed, so callers always get a usable reference.
 */
#include "views/Common/HapticFeedback.h"

namespace {

class NoSelectionFeedback : public SelectionFeedbackGenerator
{
public:
    void selectionChanged() override {}
};

class NoImpactFeedback : public ImpactFeedbackGenerator
{
public:
    void impactOccurred() override {}
};

NoSelectionFeedback noSelectionFeedback;
NoImpactFeedback noImpactFeedback;
// These are not owned here; whoever installs them has to withdraw them before destroying them.
SelectionFeedbackGenerator *installedSelection = nullptr;
ImpactFeedbackGenerator *installedImpact = nullptr;

} // namespace

HapticFeedback::HapticFeedback(QObject *parent)
    : QObject(parent)
{
}

void HapticFeedback::install(SelectionFeedbackGenerator *selection, ImpactFeedbackGenerator *impact)
{
    installedSelection = selection;
    installedImpact = impact;
}

void HapticFeedback::withdraw(const SelectionFeedbackGenerator *selection, const ImpactFeedbackGenerator *impact)
{
    // Each slot is compared on its own, so withdrawing older generators leaves newer ones
    // installed.
    if (installedSelection == selection)
        installedSelection = nullptr;
    if (installedImpact == impact)
        installedImpact = nullptr;
}

SelectionFeedbackGenerator &HapticFeedback::selection()
{
    return installedSelection ? *installedSelection : noSelectionFeedback;
}

ImpactFeedbackGenerator &HapticFeedback::impact()
{
    return installedImpact ? *installedImpact : noImpactFeedback;
}
