/*
 * Sets an X window's background pixel so the server paints it in a chosen colour before the app
 * draws anything. fill finds the window's visual through the XCB connection, visualOf searches the
 * server's screens and depths for it, and pixelOf packs the colour into that visual's channel
 * masks. Only true-colour visuals are handled. A missing connection, window, reply or visual, or a
 * build without XCB, makes fill return with nothing changed.
 */
#include "platform/WindowBackground.h"

#include <QColor>
#include <QGuiApplication>
#include <QWindow>

#ifdef VARLO_XCB
#include <xcb/xcb.h>

#include <bit>
#include <cstdlib>
#include <memory>

namespace {

struct Visual
{
    const xcb_visualtype_t *type = nullptr;
    quint8 depth = 0;
};

Visual visualOf(xcb_connection_t *connection, xcb_visualid_t id)
{
    // Scans every screen, not just the window's own, and returns the first visual with this id
    // along with the depth it was listed under; an unknown id gives a null type.
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto types = xcb_depth_visuals_iterator(depths.data); types.rem; xcb_visualtype_next(&types)) {
                if (types.data->visual_id == id)
                    return {types.data, depths.data->depth};
            }
        }
    }
    return {};
}

// The colour as a pixel of a true-colour visual: each channel scaled into
// its mask; the bits no channel uses, a 32-bit visual's alpha, all set.
quint32 pixelOf(const Visual &visual, const QColor &color)
{
    const auto channel = [](quint32 mask, int value) -> quint32 {
        if (mask == 0)
            return 0;
        const int shift = std::countr_zero(mask);
        // Rounds to the nearest level. With mask 0xff0000 the shift is 16, so value 128 gives
        // (128*255+127)/255 = 128, placed at bit 16. With a 5-bit mask, value 255 gives
        // (255*31+127)/255 = 31.
        return ((quint32(value) * (mask >> shift) + 127) / 255) << shift;
    };
    const xcb_visualtype_t &type = *visual.type;
    // Shifting a 32-bit value by 32 is undefined, so depth 32 is handled apart. At depth 24 with
    // 8-bit masks no spare bits remain; at depth 32 the top byte 0xff000000 is set, making the
    // alpha opaque.
    const quint32 depthBits = visual.depth >= 32 ? ~quint32(0) : (quint32(1) << visual.depth) - 1;
    const quint32 channels = type.red_mask | type.green_mask | type.blue_mask;
    return channel(type.red_mask, color.red()) | channel(type.green_mask, color.green())
           | channel(type.blue_mask, color.blue()) | (depthBits & ~channels);
}

} // namespace
#endif

void WindowBackground::fill(QWindow &window, const QColor &color)
{
#ifdef VARLO_XCB
    // Other platforms may answer for X too, without an X window to fill.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.handle())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = xcb_window_t(window.winId());
    // XCB replies are allocated with malloc, so free releases this one on every return path; with
    // no error pointer passed, a failed request simply yields a null reply.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr),
            &std::free);
    if (!attributes)
        return;
    const Visual visual = visualOf(connection, attributes->visual);
    if (!visual.type || visual.type->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return;
    const quint32 pixel = pixelOf(visual, color);
    // The flush sends the change at once rather than leaving it until Qt next flushes the
    // connection.
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
#else
    Q_UNUSED(window);
    Q_UNUSED(color);
#endif
}
