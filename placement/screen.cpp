/*
 * Measures the primary screen into globals in g and places the host window from them.
 * determineScreenDimensions stores twips per pixel, the pixel and twips sizes, and the "old" size
 * used for comparison. makeVisibleFormElements reads the saved position from the settings file and
 * shows the window. mainScreen applies the orientation position and then four keep-on-screen
 * rules. rotationTimer_Timer measures again and calls mainScreen only when the size changed. Sizes
 * here carry no origin, so positions count from the desktop's top-left corner.
 */
#include "placement/screen.h"

#include "common/error.h"
#include "placement/placement.h"
#include "startup/modMain.h"
#include "widget/cfMain.h"
#include "widget/cwVelmar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
using q::ErrorHandler;
using q::ModuleKind;

// Twips per pixel when no screen can be asked: the classic 96 dots per inch.
constexpr float kFallbackTwipsPerPixel = 15.0f;

// A function-local static, empty until setScreenSizeSource fills it; empty means the primary
// screen.
ScreenSizeSource& sizeSource() {
    static ScreenSizeSource source;
    return source;
}

std::optional<ScreenSize> primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QRect geometry = screen->geometry();
    // Only width and height are filled, so left and top stay 0.
    return ScreenSize{geometry.width(), geometry.height()};
}

QWidget& hostWindow() {
    // Throws objectNotSet when the host or its form is missing, so callers fail inside their
    // handler.
    if (!g.host || !g.host->velmarForm)
        throw q::err::objectNotSet();
    return *g.host->velmarForm;
}

cwVelmar& imageWidget() {
    if (!g.imageWidget)
        throw q::err::objectNotSet();
    return *g.imageWidget;
}

q::WindowPos windowPos(const QWidget& window) {
    return {window.x(), window.y()};
}
} // namespace

void setScreenSizeSource(ScreenSizeSource source) {
    sizeSource() = std::move(source);
}

ScreenSize measureScreen() {
    const auto& source = sizeSource();
    const std::optional<ScreenSize> size = source ? source() : primaryScreenSize();
    // With no screen, the size last stored in g is returned, so the timer sees no change and
    // leaves the window alone.
    return size ? *size : ScreenSize{g.screenWidthPx, g.screenHeightPx};
}

float fTwipsPerPixelX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return q::twipsPerPixelFromDpi(screen ? screen->logicalDotsPerInchX() : 0.0,
                                   kFallbackTwipsPerPixel);
}

float fTwipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return q::twipsPerPixelFromDpi(screen ? screen->logicalDotsPerInchY() : 0.0,
                                   kFallbackTwipsPerPixel);
}

void determineScreenDimensions() {
    const ErrorHandler onError{"determineScreenDimensions", ModuleKind::Module, "Module2"};
    onError([] {
        // Twips per pixel are set first, because the twips sizes below are worked out from them.
        g.twipsPerPixelX = q::roundTwips(fTwipsPerPixelX());
        g.twipsPerPixelY = q::roundTwips(fTwipsPerPixelY());
        const ScreenSize size = measureScreen();
        g.screenHeightPx = size.height;
        g.screenWidthPx = size.width;
        g.screenHeightTwips = q::pixelsToTwips(g.screenHeightPx, g.twipsPerPixelY);
        g.screenWidthTwips = q::pixelsToTwips(g.screenWidthPx, g.twipsPerPixelX);
        // Copying into the old size means the next timer tick acts only if the screen changes
        // afterwards.
        g.oldScreenHeightPx = g.screenHeightPx;
        g.oldScreenWidthPx = g.screenWidthPx;
    });
}

void makeVisibleFormElements() {
    const ErrorHandler onError{"makeVisibleFormElements", ModuleKind::Module, "Module2"};
    // Read from the file now, not from memory: the position a second process
    // or the last shutdown stored there.
    onError([] {
        QWidget& window = hostWindow();
        // X and Y each run in their own handler: if one coordinate cannot be read, the other is
        // still applied, and the show below still runs.
        window.move(q::positionFromText(getSetting("maximiseFormX")), window.y());
    });
    onError([] {
        QWidget& window = hostWindow();
        window.move(window.x(), q::positionFromText(getSetting("maximiseFormY")));
    });
    onError([] { hostWindow().show(); });
}

void mainScreen() {
    const ErrorHandler onError{"mainScreen", ModuleKind::Module, "Module2"};
    onError([] {
        // The orientation is judged from the stored pixel size, not from a new measure.
        g.screenOrientation = q::orientationOf(g.screenWidthPx, g.screenHeightPx);
        const q::OrientationPlacement placement = q::placeForOrientation(
            g.screenOrientation,
            {g.widgetLandscape, g.landscapeHoffset, g.landscapeYoffset, g.widgetPortrait,
             g.portraitHoffset, g.portraitYoffset, g.aspectHidden});
        if (placement.move)
            hostWindow().move(placement.pos.left, placement.pos.top);
        if (placement.hide)
            imageWidget().setOpacity(0);
        // Each rule reads where the window is now, as the rule before it left it.
        for (auto rule : {q::OnScreenRule::Left, q::OnScreenRule::Top, q::OnScreenRule::Right,
                          q::OnScreenRule::Bottom}) {
            // The window is fetched again on each pass, so each rule starts from the position the
            // previous rule left.
            QWidget& window = hostWindow();
            const q::WindowPos now = windowPos(window);
            const q::WindowPos wanted =
                q::applyOnScreenRule(rule, now, g.screenWidthPx, g.screenHeightPx);
            if (!(wanted == now))
                window.move(wanted.left, wanted.top);
        }
    });
}

void rotationTimer_Timer() {
    const ErrorHandler onError{"rotationTimer_Timer", ModuleKind::Form, "frmTimer"};
    // Height and width are each measured in a separate handler, so a failure leaves that value as
    // it was.
    onError([] { g.screenHeightPx = measureScreen().height; });
    onError([] { g.screenWidthPx = measureScreen().width; });
    onError([] {
        if (g.screenHeightPx != g.oldScreenHeightPx || g.screenWidthPx != g.oldScreenWidthPx) {
            mainScreen();
            // The old size is updated only after mainScreen, so the next tick compares against the
            // size just placed for.
            g.oldScreenHeightPx = g.screenHeightPx;
            g.oldScreenWidthPx = g.screenWidthPx;
        }
    });
}
