#include "startup/frmTimer.h"

frmTimer::frmTimer() = default;
frmTimer::~frmTimer() = default;

void frmTimer::unload() {
    settingsTimer.stop();
    rotationTimer.stop();
    revealWidgetTimer.stop();
}

void configureTimers() {}
void setHidingTime() {}
void startHide() {}
void revealWidgetTimer_Timer() {}
