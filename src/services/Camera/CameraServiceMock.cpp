/*
 * Gives the failed camera a video sink that it owns, so frameOutput never returns null.
 */
#include "services/Camera/CameraServiceMock.h"

#include <QVideoSink>

CameraServiceMock::CameraServiceMock(QObject *parent)
    : CameraServiceSupporting(parent)
    , m_frames(new QVideoSink(this))
{
}
