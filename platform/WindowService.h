// What the widget asks of the window system for its own top-level window:
// its place in the stacking order, its taskbar entry, which of its pixels take
// the mouse, and how it stays clean where the desktop cannot show through.
//
// Every request is remembered per window and applied again whenever the
// window is shown (window managers forget a window's states when it is
// hidden), so callers set a value once. On a platform without these services
// (the offscreen one of the tests) the requests do nothing.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRegion>

#include <memory>
#include <optional>

class QWidget;

namespace platform {

enum class StackLevel {
    Below,  // under every ordinary window
    Normal, // an ordinary window, raised to the top of them
    Above,  // over every ordinary window
};

class WindowService : public QObject {
    Q_OBJECT
public:
    ~WindowService() override = default;

    // Moves the window to a stacking level, live, without recreating it.
    virtual void setStackLevel(QWidget& window, StackLevel level) = 0;

    // Whether the window has an entry in the taskbar (and the pager).
    virtual void setTaskbarEntry(QWidget& window, bool shown) = 0;

    // The pixels that take mouse input, in the window's device pixels;
    // everywhere else clicks and the wheel reach whatever lies below.
    virtual void setInputRegion(QWidget& window, const QRegion& devicePixels) = 0;

    // The pixels that are shown at all, in device pixels, for when per-pixel
    // transparency is not available; clearShownRegion shows the whole window.
    virtual void setShownRegion(QWidget& window, const QRegion& devicePixels) = 0;
    virtual void clearShownRegion(QWidget& window) = 0;

    // True when the desktop shows through transparent pixels (a compositing
    // manager runs, or the platform composes by itself).
    virtual bool translucencyAvailable() const = 0;

    // Where the window really stands, in device-independent pixels, as the
    // window system has it now: a window manager may have refused or clamped a
    // move that Qt still believes in. nullopt where that cannot be asked.
    virtual std::optional<QPoint> actualPosition(const QWidget& /*window*/) const {
        return std::nullopt;
    }

    // Forgets a window (it is going away).
    virtual void release(QWidget& window) = 0;

signals:
    // A compositing manager started or stopped.
    void translucencyChanged(bool available);
};

// The service in use: the one of this platform unless a test installed another.
WindowService& windows();
void setWindowService(std::shared_ptr<WindowService> service);

// The real implementation for the running platform.
std::shared_ptr<WindowService> makeWindowService();

} // namespace platform
