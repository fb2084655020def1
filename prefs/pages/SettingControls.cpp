#include "prefs/pages/SettingControls.h"

#include "core/Errors.h"
#include "core/Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <limits>

namespace settingcontrols {

namespace {
q::AppError invalidPropertyValue() {
    return q::AppError(380, "Invalid property value");
}
} // namespace

int wholeNumber(const std::string& setting) {
    const double rounded = std::nearbyint(q::leadingNumber(setting)); // halves to even
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw q::err::overflow();
    return static_cast<int>(rounded);
}

int checkState(const std::string& setting) {
    const int state = wholeNumber(setting);
    if (state < 0 || state > 2)
        throw invalidPropertyValue();
    return state;
}

int listPosition(const std::string& setting, int count) {
    const int position = wholeNumber(setting);
    if (position < -1 || position >= count)
        throw invalidPropertyValue();
    return position;
}

void loadCheckBox(QCheckBox& box, const std::string& setting) {
    // Qt numbers its states otherwise: greyed comes between clear and ticked.
    constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    box.setCheckState(kStates[checkState(setting)]);
}

void loadList(QComboBox& list, const std::string& setting) {
    list.setCurrentIndex(listPosition(setting, list.count()));
}

void loadSlider(QSlider& slider, const std::string& setting) {
    // A slider shows its setting without acting on the widget, which shows
    // it already: acting here would undo what start-up decided after the
    // settings were applied (a picture the orientation hid shown again).
    const QSignalBlocker quiet(slider);
    slider.setValue(wholeNumber(setting));
}

void loadText(QLineEdit& box, const std::string& setting) {
    box.setText(QString::fromStdString(setting));
}

std::string checkBoxValue(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked:
        return "1";
    case Qt::PartiallyChecked:
        return "2";
    default:
        return "0";
    }
}

std::string listValue(const QComboBox& list) {
    return std::to_string(list.currentIndex());
}

std::string sliderValue(const QSlider& slider) {
    return std::to_string(slider.value());
}

std::string textValue(const QLineEdit& box) {
    return box.text().toStdString();
}

} // namespace settingcontrols
