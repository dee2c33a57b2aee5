#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace quorvel::platform {

// The border and title bar the window manager puts round a window: known once the window has
// been on screen; before its first showing, those of `sample` (another window of the program
// that is on screen), or none.
QMargins FrameMargins(const QWidget& window, const QWidget* sample);

// Places a top-level window so that its frame, title bar included, has its top-left corner at
// `frameTopLeft`, on every opening. Call before showing the window. A window manager frames a
// window only once it is mapped, so at a first opening the frame is taken as `sample`'s, and
// should this window's own frame turn out different, it is put right once the frame is known.
void PlaceFrame(QWidget& window, QPoint frameTopLeft, const QWidget* sample);

// Places a top-level window's frame centred in `area`, as PlaceFrame does.
void CentreFrame(QWidget& window, const QRect& area, const QWidget* sample);

}  // namespace quorvel::platform
