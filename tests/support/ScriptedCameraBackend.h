#pragma once

#include "platform/CameraBackend.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVideoSink>

#include <functional>
#include <memory>
#include <optional>

// Cameras for tests: the devices, the authorisation answer and each session
// step's outcome come from a script; frames are pushed into the very sink
// the service hands its screen, and photos are taken from a queue.
class ScriptedCameraBackend : public CameraBackend
{
public:
    struct Script
    {
        bool rearCameraAvailable = true;
        QList<CameraDevice> devices{CameraDevice{"back", QStringLiteral("Back camera")}};
        std::optional<CameraDevice> defaultDevice = CameraDevice{"back", QStringLiteral("Back camera")};
        std::optional<CameraDevice> ultraWide;
        CameraAuthorization authorization = CameraAuthorization::authorized;
        // Answer to an access request; none holds it until answerAccess().
        std::optional<bool> accessAnswer = true;
        std::optional<QString> createInputError;
        bool canAddInput = true;
        bool canAddPhotoOutput = true;
        bool canAddVideoOutput = true;
        std::optional<QString> zoomError;
    };

    // What the sessions were asked to do, in order ("createInput:back", "start", …).
    struct Journal
    {
        QStringList steps;
        QList<qreal> zoomFactors;
        QList<bool> flashes;
        // The names of the threads the session steps ran on.
        QSet<QString> threads;
    };

    ScriptedCameraBackend();
    explicit ScriptedCameraBackend(Script script);

    Script &script() { return m_script; }
    Journal journal() const;
    // Releases an access request held undecided.
    void answerAccess(bool granted);
    bool hasPendingAccessRequest() const { return bool(m_pendingAnswer); }
    // The photo the next capture delivers: file data or an error.
    void enqueuePhoto(const CapturedPhoto &photo);
    // Pushes a frame into the last session's sink, as a camera does.
    bool pushFrame(const QImage &frame);
    // A JPEG of the image, as a camera hands it over.
    static QByteArray jpeg(const QImage &image);

    bool isRearCameraAvailable() override { return m_script.rearCameraAvailable; }
    QList<CameraDevice> discoverDevices() override { return m_script.devices; }
    std::optional<CameraDevice> defaultDevice() override { return m_script.defaultDevice; }
    std::optional<CameraDevice> defaultUltraWideDevice() override { return m_script.ultraWide; }
    CameraAuthorization authorizationStatus() override { return m_script.authorization; }
    void requestAccess(std::function<void(bool granted)> answer) override;
    std::unique_ptr<CameraSession> makeSession(QVideoSink *frames, PhotoHandler photos) override;

private:
    Script m_script;
    std::shared_ptr<Journal> m_journal = std::make_shared<Journal>();
    std::shared_ptr<QList<CapturedPhoto>> m_photos = std::make_shared<QList<CapturedPhoto>>();
    std::function<void(bool)> m_pendingAnswer;
    QPointer<QVideoSink> m_lastSink;
};
