#pragma once

#include "services/DataStore/DataStore.h"

#include <QObject>

#include <optional>

// Carries one write's outcome from the writer thread to the thread of the
// object that asked for it, and to nobody once that object is gone.
class WriteCompletion : public QObject
{
    Q_OBJECT
public:
    WriteCompletion(QObject *context, DataStore::Completion done);

signals:
    void finished(std::optional<AppError> failure);
};
