/*
 * Keeps the widget window's screen measures as members and places the window from them. measure
 * reads twips per pixel and the screen's size and origin, and makes that screen the one last
 * placed. placeAtSavedPosition moves the window to the coordinates stored in the settings file and
 * shows it. placeForOrientation applies the landscape or portrait position and then keeps the
 * window on the screen. Once startPolling runs, the timer calls poll every 2500 ms and places the
 * window again when the screen changes. reset clears everything, and the placing methods act on
 * the window given to setWindow.
 */
#include "placement/ScreenPlacement.h"

#include "core/ErrorSites.h"
#include "core/Placement.h"
#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Twips per pixel when no screen can be asked: the classic 96 dots per inch.
constexpr float kFallbackTwipsPerPixel = 15.0f;

// Gives the size together with the origin, or nullopt when there is no primary screen.
std::optional<ScreenSize> primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QRect geometry = screen->geometry();
    return ScreenSize{geometry.width(), geometry.height(), geometry.x(), geometry.y()};
}

} // namespace

ScreenPlacement::ScreenPlacement(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {
    pollTimer_.setObjectName(QStringLiteral("rotationTimer"));
    pollTimer_.setInterval(kPollInterval);
    // Precise: its ticks stay on the instants of the other periodic timers
    // started with it, so an idle process wakes once for all of them.
    pollTimer_.setTimerType(Qt::PreciseTimer);
    // poll runs only on ticks, that is, after startPolling.
    connect(&pollTimer_, &QTimer::timeout, this, &ScreenPlacement::poll);
}

void ScreenPlacement::setWindow(QWidget* window) {
    window_ = window;
}

void ScreenPlacement::reset() {
    // Zero measures and an empty orientation mark the state as not measured.
    twipsPerPixelX_ = twipsPerPixelY_ = 0;
    screenWidthTwips_ = screenHeightTwips_ = 0;
    screen_ = lastPlaced_ = ScreenSize{};
    orientation_.clear();
}

ScreenSize ScreenPlacement::measureScreen() const {
    // A source that was set replaces the real screen; an empty function means the primary screen.
    const std::optional<ScreenSize> size = sizeSource_ ? sizeSource_() : primaryScreenSize();
    // On nullopt the previous screen_ is kept, so poll compares it to itself and finds no change.
    return size ? *size : screen_;
}

float ScreenPlacement::currentTwipsPerPixelX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return q::twipsPerPixelFromDpi(screen ? screen->logicalDotsPerInchX() : 0.0,
                                   kFallbackTwipsPerPixel);
}

float ScreenPlacement::currentTwipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return q::twipsPerPixelFromDpi(screen ? screen->logicalDotsPerInchY() : 0.0,
                                   kFallbackTwipsPerPixel);
}

void ScreenPlacement::measure() {
    // A size whose twips overflow leaves the pixel size measured and the
    // rest as it was.
    q::reportFailures(q::site::determineScreenDimensions, [&] {
        // Twips per pixel are rounded to whole numbers before the twips sizes are worked out from
        // them.
        twipsPerPixelX_ = q::roundTwips(currentTwipsPerPixelX());
        twipsPerPixelY_ = q::roundTwips(currentTwipsPerPixelY());
        screen_ = measureScreen();
        screenHeightTwips_ = q::pixelsToTwips(screen_.height, twipsPerPixelY_);
        screenWidthTwips_ = q::pixelsToTwips(screen_.width, twipsPerPixelX_);
        // Making the last placement equal to the new measure means the next poll does nothing
        // unless the screen changes afterwards.
        lastPlaced_ = screen_;
    });
}

void ScreenPlacement::placeAtSavedPosition() {
    // Each coordinate on its own: one that cannot be read leaves the other
    // placed, and the window is shown either way.
    q::reportFailures(q::site::makeVisibleFormElements, [&] {
        const int left =
            q::positionFromText(store_.readFromFile(&q::SettingsValues::maximiseFormX));
        window_->move(left, window_->y());
    });
    q::reportFailures(q::site::makeVisibleFormElements, [&] {
        const int top = q::positionFromText(store_.readFromFile(&q::SettingsValues::maximiseFormY));
        window_->move(window_->x(), top);
    });
    window_->show();
}

void ScreenPlacement::placeForOrientation() {
    q::reportFailures(q::site::mainScreen, [&] {
        const q::SettingsValues& s = store_.values();
        // The screen is passed with its origin, so positions and on-screen checks are counted on
        // the desktop, not from zero.
        const q::ScreenRect screen{screen_.left, screen_.top, screen_.width, screen_.height};
        orientation_ = q::orientationOf(screen.width, screen.height);
        const q::OrientationPlacement placement = q::placeForOrientation(
            screen, {s.widgetLandscape, s.landscapeHoffset, s.landscapeYoffset, s.widgetPortrait,
                     s.portraitHoffset, s.portraitYoffset, s.aspectHidden});
        if (placement.move)
            window_->move(placement.pos.left, placement.pos.top);
        // The picture is hidden by signal; this class never touches the picture itself.
        if (placement.hide)
            emit pictureHideRequested();
        // The on-screen check runs after the orientation move, so it sees the window where that
        // move left it. The window moves only when the kept position differs.
        const q::WindowPos kept = q::keepOnScreen({window_->x(), window_->y()}, screen);
        if (kept.left != window_->x() || kept.top != window_->y())
            window_->move(kept.left, kept.top);
    });
}

void ScreenPlacement::poll() {
    screen_ = measureScreen();
    // All four fields are compared, so a change of origin alone also triggers a new placement.
    if (screen_ != lastPlaced_) {
        placeForOrientation();
        lastPlaced_ = screen_;
    }
}
