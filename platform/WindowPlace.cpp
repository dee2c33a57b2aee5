#include "platform/WindowPlace.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace quorvel::platform {

namespace {

constexpr auto kCorrectionName = "quorvel-frame-correction";

// The frame the window manager gave the window, once it has framed it; none before that.
QMargins KnownMargins(const QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created) || window.windowHandle() == nullptr) {
        return {};
    }
    return window.windowHandle()->frameMargins();
}

// Watches a window's first showing: should its frame, once known, stand off the place asked
// for (a frame unlike the sample's), the frame is put there. It goes after that.
class FrameCorrection final : public QObject {
public:
    FrameCorrection(QWidget& widget, QPoint frameTopLeft)
        : QObject(&widget), window_(widget.windowHandle()), target_(frameTopLeft) {
        setObjectName(QLatin1String(kCorrectionName));
        if (window_ != nullptr) {
            window_->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            const QMargins margins = window_->frameMargins();
            if (!margins.isNull() && window_->framePosition() != target_) {
                window_->setFramePosition(target_);
            }
            window_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWindow> window_;
    QPoint target_;
};

void DropCorrection(QWidget& window) {
    for (QObject* old : window.children()) {
        if (old->objectName() == QLatin1String(kCorrectionName)) {
            old->deleteLater();
        }
    }
}

}  // namespace

QMargins FrameMargins(const QWidget& window, const QWidget* sample) {
    const QMargins own = KnownMargins(window);
    if (!own.isNull() || sample == nullptr) {
        return own;
    }
    return KnownMargins(*sample);
}

void PlaceFrame(QWidget& window, QPoint frameTopLeft, const QWidget* sample) {
    DropCorrection(window);
    // Qt takes a point as the frame's before the window exists on the display, and once it
    // knows the frame; in between it puts the inside of the window there.
    if (!window.testAttribute(Qt::WA_WState_Created) || !KnownMargins(window).isNull()) {
        window.move(frameTopLeft);
        return;
    }
    const QMargins guess = FrameMargins(window, sample);
    window.move(frameTopLeft + QPoint(guess.left(), guess.top()));
    new FrameCorrection(window, frameTopLeft);
}

void CentreFrame(QWidget& window, const QRect& area, const QWidget* sample) {
    QRect frame(QPoint(), window.size().grownBy(FrameMargins(window, sample)));
    frame.moveCenter(area.center());
    PlaceFrame(window, frame.topLeft(), sample);
}

}  // namespace quorvel::platform
