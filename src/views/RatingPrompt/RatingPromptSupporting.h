#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Decides when the store-rating prompt is due. One instance is shared by
// every chat screen; all calls come from the main thread.
class RatingPromptSupporting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rating service is made once by the service container.")
public:
    using QObject::QObject;

    // Whether the prompt should be shown now. A true answer records the
    // showing at once, so later questions answer false.
    virtual bool shouldPresentPrompt() = 0;
    // Counts one positive use (a sent text), then emits onUpdated once.
    Q_INVOKABLE virtual void registerPositiveUsage() = 0;

signals:
    // Emitted synchronously after each counted use; carries nothing.
    void onUpdated();
};
