#pragma once

#include "platform/ImpactFeedbackGenerator.h"
#include "platform/SelectionFeedbackGenerator.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The app's two tap-feedback generators, as the views builder installs them
// from the service container (tests install their own). Until then, and
// after they are withdrawn, no feedback is signalled. QML views call
// selectionChanged() and impactOccurred() on the singleton.
class HapticFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit HapticFeedback(QObject *parent = nullptr);

    static void install(SelectionFeedbackGenerator *selection, ImpactFeedbackGenerator *impact);
    // Withdraws these generators if they are the installed ones.
    static void withdraw(const SelectionFeedbackGenerator *selection, const ImpactFeedbackGenerator *impact);

    static SelectionFeedbackGenerator &selection();
    // The light impact.
    static ImpactFeedbackGenerator &impact();

    Q_INVOKABLE void selectionChanged() const { selection().selectionChanged(); }
    Q_INVOKABLE void impactOccurred() const { impact().impactOccurred(); }
};
