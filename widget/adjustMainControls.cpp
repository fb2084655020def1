/*
 * Pushes the current settings held in g onto the image widget, the host window and the menu, in
 * one fixed sequence under a single error handler.
 */
#include "widget/adjustMainControls.h"

#include "common/error.h"
#include "common/numbers.h"
#include "menu/menuForm.h"
#include "platform/window.h"
#include "prefs/modTooltips.h"
#include "startup/frmTimer.h"
#include "startup/modMain.h"
#include "widget/cfMain.h"
#include "widget/cwVelmar.h"

#include <QWidget>

void adjustMainControls() {
    const q::ErrorHandler onError{"adjustMainControls", q::ModuleKind::Module, "Module1"};
    // One handler for the whole procedure: a failing step leaves the later
    // ones undone.
    onError([] {
        q::validateInputs(g);
        if (!g.imageWidget || !g.host || !g.host->velmarForm)
            throw q::err::objectNotSet();
        cwVelmar& widget = *g.imageWidget;

        // The size setting is a percentage: "50" gives a zoom of 0.5, which setZoom then clamps to
        // 0.05 to 1.2.
        widget.setZoom(q::fVal(g.gaugeSize) / 100);

        // The codes "0" and "1" become "up" and "down"; any other value is passed on as it stands.
        if (g.scrollWheelDirection == "0")
            widget.setZoomDirection("up");
        else if (g.scrollWheelDirection == "1")
            widget.setZoomDirection("down");
        else
            widget.setZoomDirection(g.scrollWheelDirection);

        // A hidden widget keeps its opacity at 0; setHidden(false) restores it from g.opacity.
        if (!widget.Hidden()) {
            widget.setOpacity(q::fVal(g.opacity) / 100);
            widget.requestRepaint();
        }

        applyFunctionsSwitchRule();
        applyDevelopmentItemRule();

        // Every value other than "0", the empty string included, locks the widget, and a locked
        // widget ignores dragging.
        if (g.preventDragging != "0") {
            setLockMark(true);
            widget.setLocked(true);
        } else {
            setLockMark(false);
            widget.setLocked(false);
        }

        platform::windows().setTaskbarEntry(*g.host->velmarForm, g.showTaskbar != "0");
        g.host->setWindowZordering();
        setMainTooltips();
        setHidingTime();
        applyHideCaptionRule();
    });
}
