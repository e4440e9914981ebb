/*
 * Fakes the platform camera for tests: the backend answers device and permission queries from its
 * script, and each session it makes replays the script's outcome for every setup step while
 * appending that step to a journal the test reads back. Backend and sessions share the journal and
 * the photo queue through shared pointers, guarded by one mutex for all instances, so sessions may
 * run on a worker thread while the test enqueues photos or inspects the journal. Frames reach the
 * screen through the sink of the last session made, and a capture pops the oldest queued photo.
 */
#include "support/ScriptedCameraBackend.h"

#include <QBuffer>
#include <QMutex>
#include <QThread>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <cstring>

namespace {

// One lock for every backend and session in the process; a QMutex is not recursive, so no code may
// take it again while already holding it.
QMutex journalMutex;

class ScriptedSession : public CameraSession
{
public:
    // The script is copied in, so edits made through script() after makeSession() only reach
    // sessions made later.
    ScriptedSession(ScriptedCameraBackend::Script script, std::shared_ptr<ScriptedCameraBackend::Journal> journal,
                    std::shared_ptr<QList<CapturedPhoto>> photos, CameraBackend::PhotoHandler handler)
        : m_script(std::move(script))
        , m_journal(std::move(journal))
        , m_photos(std::move(photos))
        , m_handler(std::move(handler))
    {
    }

    std::optional<QString> createInput(const CameraDevice &device) override
    {
        note(QStringLiteral("createInput:") + QString::fromLatin1(device.id));
        // A scripted error returns before the device is remembered, so a later addInput() has no
        // pending id to adopt.
        if (m_script.createInputError)
            return m_script.createInputError;
        m_pending = device.id;
        return std::nullopt;
    }
    bool addInput() override
    {
        note(QStringLiteral("addInput"));
        if (!m_script.canAddInput)
            return false;
        m_input = m_pending;
        return true;
    }
    void removeInputs() override
    {
        note(QStringLiteral("removeInputs"));
        m_input.clear();
    }
    bool addPhotoOutput() override
    {
        note(QStringLiteral("addPhotoOutput"));
        return m_script.canAddPhotoOutput;
    }
    bool addVideoOutput() override
    {
        note(QStringLiteral("addVideoOutput"));
        return m_script.canAddVideoOutput;
    }
    std::optional<QString> setZoomFactor(qreal factor) override
    {
        note(QStringLiteral("zoom"));
        if (m_script.zoomError)
            return m_script.zoomError;
        QMutexLocker lock(&journalMutex);
        m_journal->zoomFactors.append(factor);
        return std::nullopt;
    }
    bool isRunning() const override { return m_running; }
    void startRunning() override
    {
        note(QStringLiteral("start"));
        m_running = true;
    }
    void stopRunning() override
    {
        note(QStringLiteral("stop"));
        m_running = false;
    }
    void capturePhoto(bool flash) override
    {
        CapturedPhoto photo{QByteArray(), QStringLiteral("No photo was scripted")};
        {
            QMutexLocker lock(&journalMutex);
            m_journal->steps.append(QStringLiteral("capture"));
            m_journal->flashes.append(flash);
            if (!m_photos->isEmpty())
                photo = m_photos->takeFirst();
        }
        // The handler runs after the lock is released because it may enqueue a photo or read the
        // journal, both of which take the same lock; with an empty queue it still receives a
        // photo, one with no data and an error text.
        m_handler(photo);
    }

private:
    void note(const QString &step)
    {
        QMutexLocker lock(&journalMutex);
        m_journal->steps.append(step);
        // A thread with no object name adds an empty string, so the set holds one entry per
        // distinct name, not per thread.
        m_journal->threads.insert(QThread::currentThread()->objectName());
    }

    const ScriptedCameraBackend::Script m_script;
    std::shared_ptr<ScriptedCameraBackend::Journal> m_journal;
    std::shared_ptr<QList<CapturedPhoto>> m_photos;
    CameraBackend::PhotoHandler m_handler;
    QByteArray m_pending;
    QByteArray m_input;
    bool m_running = false;
};

} // namespace

ScriptedCameraBackend::ScriptedCameraBackend()
    : ScriptedCameraBackend(Script())
{
}

ScriptedCameraBackend::ScriptedCameraBackend(Script script)
    : m_script(std::move(script))
{
}

ScriptedCameraBackend::Journal ScriptedCameraBackend::journal() const
{
    QMutexLocker lock(&journalMutex);
    return *m_journal;
}

void ScriptedCameraBackend::requestAccess(std::function<void(bool granted)> answer)
{
    // A scripted answer is given at once, inside the request; with none, the callback is held and
    // a second request replaces the first.
    if (m_script.accessAnswer)
        answer(*m_script.accessAnswer);
    else
        m_pendingAnswer = std::move(answer);
}

void ScriptedCameraBackend::answerAccess(bool granted)
{
    // The held callback is cleared before it runs, so it may start a new request; with nothing
    // held the call does nothing.
    if (auto answer = std::exchange(m_pendingAnswer, {}))
        answer(granted);
}

void ScriptedCameraBackend::enqueuePhoto(const CapturedPhoto &photo)
{
    QMutexLocker lock(&journalMutex);
    m_photos->append(photo);
}

bool ScriptedCameraBackend::pushFrame(const QImage &frame)
{
    // The sink is held by a QPointer, so this also fails once the last session's sink has been
    // destroyed.
    if (!m_lastSink)
        return false;
    // ARGB32 words lie in memory as blue, green, red, alpha on little-endian hosts, the layout
    // BGRA8888 expects; rows are copied one at a time because the frame's stride can exceed the
    // image's, so a 640-wide image copies 2,560 bytes per row whatever bytesPerLine() is.
    const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame video(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_BGRA8888));
    if (!video.map(QVideoFrame::WriteOnly))
        return false;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(video.bits(0) + y * video.bytesPerLine(0), image.constScanLine(y), size_t(image.width()) * 4);
    video.unmap();
    m_lastSink->setVideoFrame(video);
    return true;
}

QByteArray ScriptedCameraBackend::jpeg(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return data;
}

std::unique_ptr<CameraSession> ScriptedCameraBackend::makeSession(QVideoSink *frames, PhotoHandler photos)
{
    m_lastSink = frames;
    QMutexLocker lock(&journalMutex);
    m_journal->steps.append(QStringLiteral("makeSession"));
    lock.unlock();
    return std::make_unique<ScriptedSession>(m_script, m_journal, m_photos, std::move(photos));
}
