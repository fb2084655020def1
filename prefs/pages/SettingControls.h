// How a setting's text goes into a control of the preferences window when it
// loads, and how the control's state comes back out as text on Save.
//
// Loading uses the control's ordinary setter, so its change signal fires
// whenever the value really changes: loading counts as a change.
#pragma once

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

namespace settingcontrols {

// The setting's numeric value rounded to a whole number, halves to even.
// Throws the overflow error for a value no control could hold.
int wholeNumber(const std::string& setting);

// The check state a setting loads a box with: 0 clear, 1 ticked, 2 greyed.
// Any other number throws "Invalid property value".
int checkState(const std::string& setting);
// The list position a setting loads a list of count items with; -1 chooses
// nothing. A position outside the list throws "Invalid property value".
int listPosition(const std::string& setting, int count);

// 0 clears the box, 1 ticks it, 2 greys it; any other number throws
// "Invalid property value" and leaves the box as it was.
void loadCheckBox(QCheckBox& box, const std::string& setting);
// The number is the list position; -1 chooses nothing. A position outside the
// list throws "Invalid property value" and leaves the list as it was.
void loadList(QComboBox& list, const std::string& setting);
// The number is the slider's value, kept within its range.
void loadSlider(QSlider& slider, const std::string& setting);
// The text unchanged.
void loadText(QLineEdit& box, const std::string& setting);

// "0" unticked, "1" ticked, "2" greyed.
std::string checkBoxValue(const QCheckBox& box);
// The chosen position, "-1" when nothing is chosen.
std::string listValue(const QComboBox& list);
// The whole-number value.
std::string sliderValue(const QSlider& slider);
std::string textValue(const QLineEdit& box);

} // namespace settingcontrols
