// The widget's own hint, shown by Qt when the mouse rests on the picture, and
// the type every plain tooltip of the program is shown in.
#pragma once

class QWidget;

namespace q {
struct SettingsValues;
}

// With enableTooltips "1" the picture tells how to resize it; otherwise it has
// no tooltip. Tooltips are then set in prefsFont at prefsFontSize points (a
// size that is not a positive number keeps the size they had).
void applyMainTooltip(QWidget& picture, const q::SettingsValues& settings);
