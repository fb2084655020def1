// Where the widget window stands: the screen's measures, the saved position,
// the fixed landscape and portrait positions, the rules that keep the window
// on the screen, and the poll that notices a rotation or a change of
// resolution.
//
// Every position and size here is in Qt's device-independent pixels, so a
// stored position means the same place whatever the screen's scale factor.
// The screen is the primary one, measured with its origin: beside a second
// monitor it need not stand at the desktop's top-left corner.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;
class SettingsStore;

// The primary screen as placement sees it: its size, and where its top-left
// corner stands on the desktop. The size comes first so that {width, height}
// is a screen at the desktop's origin, the only kind a single monitor has.
struct ScreenSize {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool operator==(const ScreenSize& o) const {
        return width == o.width && height == o.height && left == o.left && top == o.top;
    }
    bool operator!=(const ScreenSize& o) const { return !(*this == o); }
    QRect rect() const { return {left, top, width, height}; }
};

class ScreenPlacement : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollInterval = 2500;

    explicit ScreenPlacement(SettingsStore& store, QObject* parent = nullptr);

    // The window this places (the widget window).
    void setWindow(QWidget* window);
    // Forgets every measure (a start or reload begins here).
    void reset();

    // Puts the window at the position stored in the file (not in memory: a
    // second process or the last shutdown may have stored it) and shows it.
    void placeAtSavedPosition();
    // Measures the screen: twips per pixel, the size in pixels and in twips,
    // the origin; the screen seen at the last placement becomes the current
    // one.
    void measure();
    // Places the window for the current orientation and keeps it on the
    // screen, both counted from the screen's origin.
    void placeForOrientation();
    // One tick of the rotation poll: places again when the size or the origin
    // changed (a rotation, a new resolution, another monitor made primary).
    void poll();

    void startPolling() { pollTimer_.start(); }
    void stopPolling() { pollTimer_.stop(); }
    QTimer& pollTimer() { return pollTimer_; }

    int32_t twipsPerPixelX() const { return twipsPerPixelX_; }
    int32_t twipsPerPixelY() const { return twipsPerPixelY_; }
    ScreenSize screenSize() const { return screen_; }
    ScreenSize screenSizeAtLastPlacement() const { return lastPlaced_; }
    int32_t screenWidthTwips() const { return screenWidthTwips_; }
    int32_t screenHeightTwips() const { return screenHeightTwips_; }
    // "landscape" or "portrait", as last placed; empty before.
    const std::string& orientation() const { return orientation_; }

    // Twips per pixel of the primary screen now (72 / logical DPI × 20).
    static float currentTwipsPerPixelX();
    static float currentTwipsPerPixelY();

    // Where the screen's size and origin come from: the primary screen's
    // geometry unless replaced. Tests put their own source here to play a
    // rotation, a change of resolution or a primary monitor beside another,
    // which a virtual screen cannot do; an empty function restores the
    // primary screen. A source answers nullopt when there is no screen at all.
    using SizeSource = std::function<std::optional<ScreenSize>()>;
    void setSizeSource(SizeSource source) { sizeSource_ = std::move(source); }
    // The screen as the poll measures it. While there is no screen (a
    // monitor switched off or unplugged for a moment) the last measure stands,
    // so the poll sees no change and the widget keeps its place.
    ScreenSize measureScreen() const;

signals:
    // The orientation asks for the picture to be invisible.
    void pictureHideRequested();

private:
    SettingsStore& store_;
    QPointer<QWidget> window_;
    QTimer pollTimer_;
    SizeSource sizeSource_;
    int32_t twipsPerPixelX_ = 0;
    int32_t twipsPerPixelY_ = 0;
    int32_t screenWidthTwips_ = 0;
    int32_t screenHeightTwips_ = 0;
    ScreenSize screen_;
    ScreenSize lastPlaced_;
    std::string orientation_;
};
