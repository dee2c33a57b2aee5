#include "platform/WindowManager.h"

#include <QGuiApplication>

#ifdef QUORVEL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace quorvel::platform {

namespace {

#ifdef QUORVEL_HAVE_XCB
// A window manager is the one client that redirects the root window's structure requests; the
// root's attributes give the union of every client's event masks, so one round trip tells.
bool RootRedirected(xcb_connection_t* connection) {
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem != 0;
         xcb_screen_next(&roots)) {
        const auto cookie = xcb_get_window_attributes(connection, roots.data->root);
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(connection, cookie, nullptr), &std::free);
        if (!reply || (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0) {
            return true;
        }
    }
    return false;
}
#endif

}  // namespace

bool WindowManagerFrames() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        return false;
    }
#ifdef QUORVEL_HAVE_XCB
    if (platform == QLatin1String("xcb")) {
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            return RootRedirected(x11->connection());
        }
    }
#endif
    return true;
}

}  // namespace quorvel::platform
