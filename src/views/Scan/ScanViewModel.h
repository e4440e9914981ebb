#pragma once

#include "services/Camera/CameraServiceSupporting.h"

#include <QImage>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The state of a scan or camera screen over its own camera service (which it
// owns): live frames as images, the photo taken, the crop of that photo to a
// rectangle of the view finder, the zoom button, and library imports.
// Main thread.
class ScanViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder with its screen")
    Q_PROPERTY(QImage photoTaken READ photoTaken NOTIFY photoTakenChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoTakenChanged)
    Q_PROPERTY(QImage cameraImage READ cameraImage NOTIFY cameraImageChanged)
    Q_PROPERTY(QSizeF viewFinderFrame READ viewFinderFrame WRITE setViewFinderFrame NOTIFY viewFinderFrameChanged)
    Q_PROPERTY(CameraStatusNamespace::CameraStatus status READ status NOTIFY changed)
    Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY changed)
    Q_PROPERTY(bool isZoomButtonHidden READ isZoomButtonHidden NOTIFY changed)
    Q_PROPERTY(bool hasFlash READ hasFlash NOTIFY changed)
    Q_PROPERTY(bool isFlashActive READ isFlashActive WRITE setFlashActive NOTIFY changed)
    Q_PROPERTY(bool isLoadingImage READ isLoadingImage NOTIFY isLoadingImageChanged)

public:
    // Takes the service over.
    explicit ScanViewModel(CameraServiceSupporting *cameraService, QObject *parent = nullptr);

    CameraServiceSupporting &cameraService() const { return *m_cameraService; }
    QImage photoTaken() const { return m_photoTaken; }
    bool hasPhoto() const { return !m_photoTaken.isNull(); }
    Q_INVOKABLE void clearPhoto();
    QImage cameraImage() const { return m_cameraImage; }
    QSizeF viewFinderFrame() const { return m_viewFinderFrame; }
    void setViewFinderFrame(QSizeF size);
    CameraStatus status() const { return m_cameraService->status(); }
    QString zoomLabel() const;
    bool isZoomButtonHidden() const;
    bool hasFlash() const { return m_cameraService->hasFlash(); }
    bool isFlashActive() const { return m_cameraService->isFlashActive(); }
    void setFlashActive(bool active);
    bool isLoadingImage() const { return m_loadingImages > 0; }

    // The photo cut to a rectangle of the view finder; null when there is none.
    Q_INVOKABLE QImage crop(const QRectF &rect) const;
    // Announces a change, so the zoom label and flash are read again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void capturePhoto();
    Q_INVOKABLE void toggleUltraWideCamera();
    // Imports a library photo off the main thread; `imageLoaded` follows
    // when it gives an image, nothing when it does not.
    Q_INVOKABLE void loadImage(const QUrl &url);

    // 1× on the standard lens, 0.5× on the ultra-wide one, in the locale's digits.
    static QString zoomLabel(bool isUltraWide, const QLocale &locale);

signals:
    void photoTakenChanged();
    void cameraImageChanged();
    void viewFinderFrameChanged();
    void changed();
    void isLoadingImageChanged();
    void imageLoaded(const QImage &image);

private:
    QPointer<CameraServiceSupporting> m_cameraService;
    QImage m_photoTaken;
    QImage m_cameraImage;
    QSizeF m_viewFinderFrame;
    int m_loadingImages = 0;
};
