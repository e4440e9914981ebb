#include "app/RendererWarmUp.h"
#include "formulo/RenderingWorker.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

using Formulo::RenderingWorker;

// The renderer warms up on its worker after the window's first frames, once,
// and never on the way to them.
class TestRendererWarmUp : public QObject
{
    Q_OBJECT
private slots:
    void warmsUpOnceAfterItsFrames()
    {
        QQuickWindow window;
        window.resize(120, 80);
        warmUpRendererAfterFrames(window, 2);
        QCOMPARE(RenderingWorker::pool().activeThreadCount(), 0);

        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(frames.wait(10000));
        QCOMPARE(RenderingWorker::pool().activeThreadCount(), 0);
        // A frame with something new to draw.
        window.setColor(Qt::darkGray);
        window.update();
        QVERIFY(frames.wait(10000));
        // Making the converter alone takes far longer than this turn of the loop.
        QCOMPARE(RenderingWorker::pool().activeThreadCount(), 1);
        QVERIFY(RenderingWorker::pool().waitForDone(60000));

        window.setColor(Qt::gray);
        window.update();
        QVERIFY(frames.wait(10000));
        QCOMPARE(RenderingWorker::pool().activeThreadCount(), 0);
    }
};

QTEST_MAIN(TestRendererWarmUp)
#include "tst_RendererWarmUp.moc"
