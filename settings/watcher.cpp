#include "settings/watcher.h"

#include "common/error.h"
#include "startup/modMain.h"
#include "widget/cwVelmar.h"

void settingsTimer_Timer() {
    const q::ErrorHandler onError{"settingsTimer_Timer", q::ModuleKind::Form, "frmTimer"};
    // A missing or unreadable file reads as empty: no request.
    onError([] { g.unhide = getSetting("unhide"); });
    if (g.unhide != "true")
        return;
    // Only the hidden state: a timed hide in progress keeps its timer, its
    // count and widgetHidden, and ends as planned.
    onError([] {
        if (!g.imageWidget)
            throw q::err::objectNotSet();
        g.imageWidget->setHidden(false);
    });
    onError([] { removeSetting("unhide"); });
}
