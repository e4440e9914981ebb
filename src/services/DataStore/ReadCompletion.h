#pragma once

#include "services/DataStore/DataStore.h"

#include <QObject>

// Carries one background read's outcome from the reader thread to the thread
// of the object that asked for it, and to nobody once that object is gone.
class ReadCompletion : public QObject
{
    Q_OBJECT
public:
    ReadCompletion(QObject *context, DataStore::MessagesRead done);

signals:
    void finished(Result<QList<MessageStorageModel>> read);
};
