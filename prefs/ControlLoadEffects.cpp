#include "prefs/ControlLoadEffects.h"

#include "placement/ScreenPlacement.h"
#include "prefs/FormFont.h"
#include "prefs/PreferenceContext.h"
#include "prefs/pages/ConfigPage.h"
#include "prefs/pages/DevelopmentPage.h"
#include "prefs/pages/PositionPage.h"
#include "prefs/pages/SettingControls.h"
#include "prefs/pages/WindowPage.h"
#include "settings/SettingsStore.h"
#include "widget/HideTimer.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

namespace controlloadeffects {

namespace {
// A tick box's setting: 0 clear (its design state, so no handler runs), 1
// ticked, 2 greyed. A greyed box counts as ticked to its handler.
constexpr int kClear = 0;
} // namespace

void apply(PreferenceContext& context) {
    using namespace settingcontrols;
    using S = q::SettingsValues;
    SettingsStore& store = context.store;
    PictureWidget& picture = *context.host.picture();
    // Read as each page reads it, after what the pages before it stored.
    const S& s = store.values();

    // General.
    checkState(s.gaugeFunctions);
    checkState(s.startup);

    // Configuration. The size slider shows its value without acting.
    wholeNumber(s.gaugeSize);
    const QStringList& directions = ConfigPage::wheelDirections();
    const int direction = listPosition(s.scrollWheelDirection, int(directions.size()));
    if (direction >= 0)
        picture.setZoomDirection(directions[direction].toStdString());
    checkState(s.enableTooltips);
    if (checkState(s.enableBalloonTooltips) != kClear)
        store.setInMemory(&S::enableBalloonTooltips, "1");
    if (checkState(s.showTaskbar) != kClear)
        store.setInMemory(&S::showTaskbar, "1");

    // Sounds.
    checkState(s.enableSounds);

    // Development: the list and the boxes act on their page only.
    listPosition(s.debug, int(DevelopmentPage::debugChoices().size()));

    // Fonts: the type goes to the window only, but its size may not convert.
    if (!s.prefsFont.empty())
        FormFont::fromSettings(s.prefsFont, s.prefsFontSize, s.prefsFontItalics, s.prefsFontColour);

    // Position.
    const int aspect = listPosition(s.aspectHidden, int(PositionPage::aspectChoices().size()));
    if (aspect >= 0)
        picture.setPictureHidden(
            PositionPage::hidesInOrientation(aspect, context.placement.orientation()));
    const int onOff = int(PositionPage::onOffChoices().size());
    listPosition(s.widgetPosition, onOff);
    listPosition(s.widgetLandscape, onOff);
    listPosition(s.widgetPortrait, onOff);
    if (checkState(s.preventDragging) != kClear) {
        picture.setLocked(true);
        store.setInMemory(&S::preventDragging, "1");
    }

    // Window. The opacity slider shows its value without acting.
    listPosition(s.windowLevel, int(WindowPage::windowLevels().size()));
    if (checkState(s.ignoreMouse) != kClear)
        store.setInMemory(&S::ignoreMouse, "1");
    wholeNumber(s.opacity);
    if (checkState(s.widgetHidden) != kClear) {
        picture.setPictureHidden(true);
        context.hideTimer.start();
    }
    listPosition(s.hidingTime, int(WindowPage::hidingTimes().size()));
}

} // namespace controlloadeffects
