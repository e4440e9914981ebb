/*
 * Checks ColorSchemeController: an explicit preferred scheme decides isDark, an empty one follows
 * whether the desktop palette is dark, and darkChanged fires only when isDark actually changes.
 * The tests steer the desktop through the application palette.
 */
#include "common/ColorSchemeController.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace tst_ColorSchemeController {

// A black window with white text counts as a dark desktop, and white with black text as a light
// one.
QPalette paletteWith(const QColor &window, const QColor &text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

class TestColorSchemeController : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and restores the default palette, so one test's desktop does not leak
    // into the next.
    void cleanup() { QGuiApplication::setPalette(QPalette()); }

    void preferredSchemeWinsOverTheDesktop_data()
    {
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<bool>("desktopDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark on a light desktop") << "dark" << false << true;
        QTest::newRow("light on a dark desktop") << "light" << true << false;
        // An empty preference means the controller follows the desktop.
        QTest::newRow("follows a dark desktop") << "" << true << true;
        QTest::newRow("follows a light desktop") << "" << false << false;
    }
    void preferredSchemeWinsOverTheDesktop()
    {
        QFETCH(QString, preferred);
        QFETCH(bool, desktopDark);
        QFETCH(bool, dark);
        QGuiApplication::setPalette(desktopDark ? paletteWith(Qt::black, Qt::white)
                                                : paletteWith(Qt::white, Qt::black));
        ColorSchemeController controller;
        controller.setPreferredScheme(preferred);
        QCOMPARE(controller.isSystemDark(), desktopDark);
        QCOMPARE(controller.isDark(), dark);
    }

    void followsTheDesktopWhenItChanges()
    {
        QGuiApplication::setPalette(paletteWith(Qt::white, Qt::black));
        ColorSchemeController controller;
        QSignalSpy darkChanges(&controller, &ColorSchemeController::darkChanged);
        QVERIFY(!controller.isDark());

        // A near-black window with light text also counts as dark, not only pure black.
        QGuiApplication::setPalette(paletteWith(QColor(0x1e, 0x1e, 0x1e), QColor(0xee, 0xee, 0xee)));
        // The palette change reaches the controller through events, so the check retries until
        // isDark turns true.
        QTRY_VERIFY(controller.isDark());
        QCOMPARE(darkChanges.size(), 1);

        // A forced scheme does not move with the desktop.
        controller.setPreferredScheme(QStringLiteral("light"));
        // Forcing light while the desktop is dark flips isDark and emits one more signal.
        QCOMPARE(darkChanges.size(), 2);
        QGuiApplication::setPalette(paletteWith(Qt::white, Qt::black));
        // Delivers the palette change before the checks, so a missing signal cannot just be one
        // still pending.
        QCoreApplication::processEvents();
        QVERIFY(!controller.isSystemDark());
        // The system reading follows the desktop, but isDark stays light, so no new signal fires.
        QCOMPARE(darkChanges.size(), 2);
    }
};

QTEST_MAIN(TestColorSchemeController)

} // namespace tst_ColorSchemeController

#include "tst_ColorSchemeController.moc"
