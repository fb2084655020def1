#include "startup/frmTimer.h"

frmTimer::frmTimer() = default;
frmTimer::~frmTimer() = default;

void configureTimers() {}
void setHidingTime() {}
