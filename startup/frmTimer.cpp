/*
 * Builds the three background timers with their periods and tick handlers, starts and stops them,
 * and runs a timed hide from start to reveal. startHide hides the widget, starts the reveal timer
 * and writes widgetHidden "1". Each reveal tick asks q::nextRevealTick whether the hide's minutes
 * are up; when they are, it resets the count, shows the widget, stops the timer and writes
 * widgetHidden "0". Each step runs in its own ErrorHandler call, so a step that fails does not
 * stop the later ones.
 */
#include "startup/frmTimer.h"

#include "common/error.h"
#include "placement/screen.h"
#include "settings/watcher.h"
#include "startup/hidingTime.h"
#include "startup/modMain.h"
#include "widget/cwVelmar.h"

namespace {
using q::ErrorHandler;
using q::ModuleKind;

// Throws the not-set error when there is no image widget, so the enclosing ErrorHandler reports it
// instead of dereferencing null.
cwVelmar& imageWidget() {
    if (!g.imageWidget)
        throw q::err::objectNotSet();
    return *g.imageWidget;
}
} // namespace

frmTimer::frmTimer() {
    // Only the intervals are set here and no timer starts: configureTimers starts the rotation and
    // settings timers, and startHide starts the reveal timer.
    settingsTimer.setInterval(kSettingsInterval);
    rotationTimer.setInterval(kRotationInterval);
    revealWidgetTimer.setInterval(kRevealInterval);
    connect(&settingsTimer, &QTimer::timeout, this, [] { settingsTimer_Timer(); });
    connect(&rotationTimer, &QTimer::timeout, this, [] { rotationTimer_Timer(); });
    connect(&revealWidgetTimer, &QTimer::timeout, this, [] { revealWidgetTimer_Timer(); });
}

frmTimer::~frmTimer() = default;

// Only stops the timers; the object stays until unloadAllForms drops its slot, and a stopped timer
// can be started again.
void frmTimer::unload() {
    settingsTimer.stop();
    rotationTimer.stop();
    revealWidgetTimer.stop();
}

void configureTimers() {
    const ErrorHandler onError{"configureTimers", ModuleKind::Module, "modMain"};
    // The rotation poll starts first, and a failure there does not keep the settings watcher from
    // starting.
    onError([] { theTimers().rotationTimer.start(); });
    onError([] { theTimers().settingsTimer.start(); });
}

void setHidingTime() {
    const ErrorHandler onError{"setHidingTime", ModuleKind::Module, "modMain"};
    onError([] {
        // When hideMinutesFor returns no value, hideMinutes keeps what it held before.
        if (const auto minutes = q::hideMinutesFor(g.hidingTime))
            g.hideMinutes = *minutes;
    });
}

void startHide() {
    const ErrorHandler onError{"startHide", ModuleKind::Module, "modMain"};
    // Hiding comes first, so the widget disappears even when starting the timer or writing the
    // file fails.
    onError([] { imageWidget().setHidden(true); });
    onError([] {
        // A hide that is already running keeps its rhythm: restarting the timer
        // would push its next tick back.
        QTimer& timer = theTimers().revealWidgetTimer;
        if (!timer.isActive())
            timer.start();
    });
    onError([] {
        // Memory and file are set together, so both read "1" for as long as the hide runs.
        g.widgetHidden = "1";
        putSetting("widgetHidden", g.widgetHidden);
    });
}

void revealWidgetTimer_Timer() {
    const ErrorHandler onError{"revealWidgetTimer_Timer", ModuleKind::Form, "frmTimer"};
    bool reveal = false;
    onError([&] {
        // The count lives in g, so it carries from one tick to the next; nextRevealTick returns
        // the new count and whether the hide is over.
        const q::RevealTick tick = q::nextRevealTick(g.revealTickCount, g.hideMinutes);
        g.revealTickCount = tick.count;
        reveal = tick.reveal;
    });
    // When that step fails, reveal stays false and the hide carries on to the next tick.
    if (!reveal)
        return;
    // The count goes back to zero first, so the next hide counts from the start even if a later
    // step fails.
    onError([] { g.revealTickCount = 0; });
    onError([] { imageWidget().setHidden(false); });
    // Stopping the timer lets the next startHide start it again, because startHide starts only a
    // timer that is not active.
    onError([] { theTimers().revealWidgetTimer.stop(); });
    onError([] {
        g.widgetHidden = "0";
        putSetting("widgetHidden", g.widgetHidden);
    });
}
