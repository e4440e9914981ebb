#include "app/UiFont.h"
#include "common/chat/CategoryModel.h"
#include "support/AppHarness.h"
#include "support/ItemTree.h"
#include "views/Root/RootViewModel.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include <atomic>

namespace tst_AppWindow {

class TestAppWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The window shows the root view; the splash ends by itself once the
    // first frame is on screen, and the tabs follow.
    void opensPhoneSizedWindowWithTheRootView()
    {
        AppHarness app;
        app.store().set(true, QStringLiteral("launchedBefore"));
        app.store().set(QStringLiteral("2.1"), QStringLiteral("whatsNewVersion"));
        QVERIFY(app.launch());
        QCOMPARE(app.window()->size(), QSize(390, 844));
        QTRY_VERIFY(!app.viewModel()->showSplash());
        QTRY_VERIFY(app.item(QStringLiteral("tabContent"))->isVisible());
        QVERIFY(!app.viewModel()->isWhatsNewPresented());
    }

    // The frame that first draws Home's tiles already shows them through the
    // fading splash, not only the frame after it; and it draws Home directly,
    // the textures that spare later frames made only once the launch settles.
    void homesFirstFrameShowsThroughTheSplashDrawnDirectly()
    {
        AppHarness app;
        app.plantReturningStudent();
        struct FirstHomeFrame
        {
            std::atomic<double> splashOpacity = -1;
            std::atomic<bool> pageLayered = true;
            std::atomic<bool> tabBarLayered = true;
        } first;
        // From the window's making on, before its first frame.
        auto *engine = qobject_cast<QQmlApplicationEngine *>(app.engine());
        QVERIFY(engine);
        QObject::connect(engine, &QQmlApplicationEngine::objectCreated, engine, [&first](QObject *created) {
            auto *window = qobject_cast<QQuickWindow *>(created);
            if (!window)
                return;
            // The scene is synchronised with the main thread waiting, so its items may be read.
            QObject::connect(
                    window, &QQuickWindow::afterSynchronizing, window,
                    [window, &first] {
                        QQuickItem *content = window->contentItem();
                        const QString tileName = QStringLiteral("tile_%1").arg(int(CategoryModel::maths));
                        QQuickItem *tile = ItemTree::named(content, tileName);
                        QQuickItem *splash = ItemTree::named(content, QStringLiteral("splash"));
                        if (first.splashOpacity >= 0 || !tile || !tile->isVisible() || !splash)
                            return;
                        const auto typeView = ItemTree::named(content, QStringLiteral("typeHost"))->property("screen");
                        first.pageLayered = typeView.value<QQuickItem *>()->property("layered").toBool();
                        first.tabBarLayered = ItemTree::named(content, QStringLiteral("tabBar"))->property("layered").toBool();
                        first.splashOpacity = splash->isVisible() ? splash->opacity() : 0.0;
                    },
                    Qt::DirectConnection);
        });
        QVERIFY(app.launch());
        QTRY_VERIFY(first.splashOpacity >= 0);
        QVERIFY2(first.splashOpacity < 1, "Home's first frame is hidden whole beneath the splash");
        QVERIFY(!first.pageLayered);
        QVERIFY(!first.tabBarLayered);

        QTRY_VERIFY(app.viewModel()->launchSettled());
        QVERIFY(app.screen(QStringLiteral("typeHost"))->property("layered").toBool());
        QVERIFY(app.item(QStringLiteral("tabBar"))->property("layered").toBool());
    }

    void installsTheUiFontFamily()
    {
        QCOMPARE(UiFont::install(), QStringLiteral("Inter"));
        QCOMPARE(QGuiApplication::font().family(), QStringLiteral("Inter"));
        QCOMPARE(QGuiApplication::font().pixelSize(), 17);
    }

    // Without the UI family the platform's family stands in at the same
    // pixel size, so text is not sized in points beside equations sized for 17 px.
    void fallbackFontKeepsTheAppPixelSize_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("family");
        QTest::newRow("ui family present") << QStringList{"DejaVu Sans", "Inter"} << QStringLiteral("Inter");
        QTest::newRow("ui family missing") << QStringList{"DejaVu Sans"} << QStringLiteral("Fallback Sans");
        QTest::newRow("no families") << QStringList{} << QStringLiteral("Fallback Sans");
    }
    void fallbackFontKeepsTheAppPixelSize()
    {
        QFETCH(QStringList, families);
        QFETCH(QString, family);
        QFont fallback(QStringLiteral("Fallback Sans"));
        fallback.setPointSizeF(12.5);
        const QFont font = UiFont::chosen(families, fallback);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), 17);
    }
};

QTEST_MAIN(TestAppWindow)

} // namespace tst_AppWindow

#include "tst_AppWindow.moc"
