#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once only. Qt sends a request again when
// its connection closes before any reply, unless it cannot read the body a
// second time: a call to the cloud function runs, and is billed, once.
class ReadOnceBody : public QIODevice
{
    Q_OBJECT
public:
    explicit ReadOnceBody(QByteArray data, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_data;
    qint64 m_read = 0;
};
