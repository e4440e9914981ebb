#include "app/UiFont.h"
#include "support/AppHarness.h"
#include "views/Root/RootViewModel.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VarloPlugin)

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

    void installsTheUiFontFamily()
    {
        QCOMPARE(UiFont::install(), QStringLiteral("Inter"));
        QCOMPARE(QGuiApplication::font().family(), QStringLiteral("Inter"));
        QCOMPARE(QGuiApplication::font().pixelSize(), 17);
    }
};

QTEST_MAIN(TestAppWindow)
#include "tst_AppWindow.moc"
