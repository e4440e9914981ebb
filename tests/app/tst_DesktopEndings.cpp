#include "support/ChildProcess.h"
#include "support/RatioScreens.h"

#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tst_DesktopEndings {

// The top-level windows the display shows, from a client of its own.
QList<xcb_window_t> shownWindows(xcb_connection_t *display)
{
    QList<xcb_window_t> shown;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(display)).data;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(display, xcb_query_tree(display, screen->root), nullptr), &std::free);
    if (!tree)
        return shown;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(display, xcb_get_window_attributes(display, children[index]), nullptr),
            &std::free);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            shown << children[index];
    }
    return shown;
}

// The app ends by the roads a desktop offers beside its window's close
// button, in good order as when its window is closed: its window destroyed
// by the display without the window manager's close message (a forced
// close, `xdotool windowclose`), rather than run on with no window; and the
// platform's Quit key (Ctrl+Q).
class TestDesktopEndings : public QObject
{
    Q_OBJECT

public:
    // The child draws on the X display this starts, as on a student's desktop,
    // with the desktop's key bindings.
    static void initMain() { onDisplay = RatioScreens::install(); }

private:
    static inline bool onDisplay = false;

private slots:
    void theAppEndsInGoodOrder_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("window destroyed by the display") << "destroyed";
        QTest::newRow("Quit key") << "quit key";
    }

    void theAppEndsInGoodOrder()
    {
        QFETCH(QString, ending);
        QVERIFY(onDisplay);
        const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> display(xcb_connect(nullptr, nullptr),
                                                                                  &xcb_disconnect);
        QVERIFY(!xcb_connection_has_error(display.get()));
        QVERIFY(shownWindows(display.get()).isEmpty());

        ChildProcess child;
        // At rest, as a window is when a student's desktop ends it.
        QVERIFY(child.startUntilReady("ChatAtExitChild", {"warm-up", "still"}));
        QList<xcb_window_t> shown;
        QTRY_VERIFY((shown = shownWindows(display.get())).size() == 1);
        if (ending == "destroyed") {
            xcb_destroy_window(display.get(), shown.first());
            QVERIFY(xcb_flush(display.get()) > 0);
        } else {
            child.end(ending);
        }

        QVERIFY2(child.waitForEnd(), "The app ran on");
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);
        // What the launch recorded is written out.
        const QStringList identified = child.identifiedProperties();
        QVERIFY2(identified.contains("body_font_size") && identified.contains("preferred_theme"),
                 qPrintable(identified.join(", ")));
    }
};

QTEST_MAIN(TestDesktopEndings)

} // namespace tst_DesktopEndings

#include "tst_DesktopEndings.moc"
