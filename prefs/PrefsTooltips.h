// The help texts of the preferences window: the plain tooltip of each
// control, and the help balloon of each page and of two controls.
#pragma once

#include "core/SettingsCatalogue.h"

#include <QString>

#include <string>

class QWidget;

namespace prefstooltips {

// Every control of the table gets its tooltip when `enabled`, or none when
// not (except the Window tab's caption and the Position page's long note,
// which keep theirs). Controls the table does not name keep what they have.
void setPrefsTooltips(QWidget& window, bool enabled);

// The help balloon shown over a control, by its name.
struct Balloon {
    const char* control;
    // The setting that must be "1" at the moment of the mouse move.
    std::string q::SettingsValues::*gate;
    const char* title;
    const char* text;
};
// The balloon of a control; null for a control that has none.
const Balloon* balloonFor(const QString& controlName);
// The names of every control with a balloon.
QStringList balloonControls();

} // namespace prefstooltips

namespace prefstooltips {
// The control's help balloon, when it has one and its gate setting is "1".
void offerHelpBalloon(QWidget& control, const q::SettingsValues& settings);
} // namespace prefstooltips
