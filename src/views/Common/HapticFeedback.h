#pragma once

#include "platform/ImpactFeedbackGenerator.h"
#include "platform/SelectionFeedbackGenerator.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The app's two tap-feedback generators, each made on first use and kept for
// the process. QML views call selectionChanged() and impactOccurred() on the
// singleton.
class HapticFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit HapticFeedback(QObject *parent = nullptr);

    static SelectionFeedbackGenerator &selection();
    // The light impact.
    static ImpactFeedbackGenerator &impact();

    Q_INVOKABLE void selectionChanged() const { selection().selectionChanged(); }
    Q_INVOKABLE void impactOccurred() const { impact().impactOccurred(); }
};
