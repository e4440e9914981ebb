#pragma once

#include "common/chat/ScanModel.h"
#include "views/Scan/ScanViewModel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the scan screen and the attachment camera do with their controls:
// the hint, the flash-or-discard button, the shutter-or-use button, and the
// hand-over of a cropped photo or a library image. A hand-over emits
// `handedOver(scanModel)` first, then clears the photo (camera road), logs
// "scanned_text_inserted" and emits `finished()`. Main thread.
class ScanScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ScanViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QRectF croppingRect READ croppingRect WRITE setCroppingRect NOTIFY croppingRectChanged)
    Q_PROPERTY(HintKind hintKind READ hintKind NOTIFY stateChanged)
    Q_PROPERTY(QString hintText READ hintText NOTIFY stateChanged)
    Q_PROPERTY(QString permissionButtonText READ permissionButtonText CONSTANT)
    Q_PROPERTY(QString leftButtonImage READ leftButtonImage NOTIFY stateChanged)
    Q_PROPERTY(qreal leftButtonOpacity READ leftButtonOpacity NOTIFY stateChanged)
    Q_PROPERTY(bool leftButtonEnabled READ leftButtonEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool shutterEnabled READ shutterEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool shutterButtonPressed READ shutterButtonPressed WRITE setShutterButtonPressed NOTIFY shutterButtonPressedChanged)
    Q_PROPERTY(QString shutterImage READ shutterImage NOTIFY shutterImageChanged)
    // Where the photo library opens: the user's pictures.
    Q_PROPERTY(QUrl libraryFolder READ libraryFolder CONSTANT)
    // The files it offers: the photo formats this build reads ("*.heic", …).
    Q_PROPERTY(QStringList libraryNameFilters READ libraryNameFilters CONSTANT)

public:
    enum HintKind { NoHint, CropHint, PermissionHint, DescriptionHint };
    Q_ENUM(HintKind)

    explicit ScanScreen(QObject *parent = nullptr);

    ScanViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(ScanViewModel *model);
    QRectF croppingRect() const { return m_croppingRect; }
    void setCroppingRect(const QRectF &rect);
    HintKind hintKind() const;
    QString hintText() const;
    QString permissionButtonText() const;
    QString leftButtonImage() const;
    qreal leftButtonOpacity() const;
    bool leftButtonEnabled() const;
    bool shutterEnabled() const;
    bool shutterButtonPressed() const { return m_shutterButtonPressed; }
    void setShutterButtonPressed(bool pressed);
    QString shutterImage() const;
    static QUrl libraryFolder();
    static QStringList libraryNameFilters();

    // A tap on the hint: asks for the permission card when access is refused.
    Q_INVOKABLE void tapHint();
    // Discards the photo, or switches the flash.
    Q_INVOKABLE void tapLeftButton();
    // Uses the photo, or takes one.
    Q_INVOKABLE void tapShutter();
    // The cropped photo to the chat; nothing but a record when the crop gives nothing.
    Q_INVOKABLE void usePhoto();
    // A photo picked from the library, imported and then handed over uncropped.
    Q_INVOKABLE void pickLibraryImage(const QUrl &url);
    void useLibraryImage(const QImage &image);

signals:
    void viewModelChanged();
    void croppingRectChanged();
    void stateChanged();
    void shutterButtonPressedChanged();
    void shutterImageChanged();
    void permissionRequested();
    void handedOver(const ScanModel &scanModel);
    void finished();

private:
    QPointer<ScanViewModel> m_viewModel;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_photoChanged;
    QMetaObject::Connection m_loaded;
    QRectF m_croppingRect;
    bool m_shutterButtonPressed = false;
};
