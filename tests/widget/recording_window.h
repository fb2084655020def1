// A recording double of the window services: what the widget asked of the
// window system, request by request, per window.
#pragma once

#include "platform/WindowService.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace testing {

struct WindowRequest {
    enum Kind { Level, Taskbar, Input, Shown, ClearShown } kind;
    QPointer<QWidget> window;
    platform::StackLevel level = platform::StackLevel::Normal;
    bool taskbar = false;
    QRegion region;
    bool visibleAtRequest = false; // whether the window was shown when asked
};

class RecordingWindows : public platform::WindowService {
public:
    void setStackLevel(QWidget& window, platform::StackLevel level) override {
        requests.push_back({WindowRequest::Level, &window, level, false, {}, window.isVisible()});
    }
    void setTaskbarEntry(QWidget& window, bool shown) override {
        requests.push_back({WindowRequest::Taskbar, &window, {}, shown, {}, window.isVisible()});
    }
    void setInputRegion(QWidget& window, const QRegion& devicePixels) override {
        requests.push_back(
            {WindowRequest::Input, &window, {}, false, devicePixels, window.isVisible()});
    }
    void setShownRegion(QWidget& window, const QRegion& devicePixels) override {
        requests.push_back(
            {WindowRequest::Shown, &window, {}, false, devicePixels, window.isVisible()});
    }
    void clearShownRegion(QWidget& window) override {
        requests.push_back({WindowRequest::ClearShown, &window, {}, false, {}, window.isVisible()});
    }
    bool translucencyAvailable() const override { return translucent; }
    void release(QWidget&) override {}

    // A compositing manager starting or stopping.
    void setTranslucent(bool available) {
        translucent = available;
        emit translucencyChanged(available);
    }

    // The requests of one kind made for window, oldest first.
    std::vector<WindowRequest> of(WindowRequest::Kind kind, const QWidget* window) const {
        std::vector<WindowRequest> out;
        for (const auto& r : requests)
            if (r.kind == kind && r.window == window)
                out.push_back(r);
        return out;
    }

    bool translucent = true;
    std::vector<WindowRequest> requests;
};

} // namespace testing
