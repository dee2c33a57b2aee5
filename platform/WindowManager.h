#pragma once

namespace quorvel::platform {

// Whether a window manager takes the program's windows, framing and placing them, so that a
// window's frame, and every place reckoned from it, is known only once the window manager has
// mapped the window. On X, whether a client manages the screen's windows; where it cannot be told
// (a Wayland compositor), true; on a display without one (a bare X server, offscreen), false.
bool WindowManagerFrames();

}  // namespace quorvel::platform
