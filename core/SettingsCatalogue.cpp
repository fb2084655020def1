/*
 * Holds the settings table and the lookups over it. catalogue() builds the rows once and returns
 * that same vector on every call, so the row pointers from findCatalogueRow and the key texts from
 * keyName stay valid for the rest of the run. Each row pairs a key's text with a pointer to the
 * SettingsValues member that holds its value. applyDefaults and the lookups walk this one table
 * rather than naming each member.
 */
#include "core/SettingsCatalogue.h"

#include <algorithm>
#include <cctype>

namespace q {

const std::vector<CatalogueRow>& catalogue() {
    using S = SettingsValues;
    // A function-local static, built on the first call; the language makes that build happen once
    // even when several threads make the first call together.
    static const std::vector<CatalogueRow> rows = {
        {"startup", &S::startup, "1"},
        {"gaugeFunctions", &S::gaugeFunctions, "1"},
        {"velmarSelection", &S::velmarSelection, "0"},
        {"enableTooltips", &S::enableTooltips, "1"},
        {"enableBalloonTooltips", &S::enableBalloonTooltips, "1"},
        {"showTaskbar", &S::showTaskbar, "0"},
        {"gaugeSize", &S::gaugeSize, "25"},
        {"scrollWheelDirection", &S::scrollWheelDirection, "1"},
        {"aspectHidden", &S::aspectHidden, "0"},
        {"widgetPosition", &S::widgetPosition, "0"},
        {"widgetLandscape", &S::widgetLandscape, "0"},
        {"widgetPortrait", &S::widgetPortrait, "0"},
        {"landscapeHoffset", &S::landscapeHoffset, nullptr},
        {"landscapeYoffset", &S::landscapeYoffset, nullptr},
        {"portraitHoffset", &S::portraitHoffset, nullptr},
        {"portraitYoffset", &S::portraitYoffset, nullptr},
        {"vLocationPercPrefValue", &S::vLocationPercPrefValue, nullptr},
        {"hLocationPercPrefValue", &S::hLocationPercPrefValue, nullptr},
        {"prefsFont", &S::prefsFont, "times new roman"},
        {"prefsFontSize", &S::prefsFontSize, "8"},
        {"prefsFontItalics", &S::prefsFontItalics, "false"},
        {"prefsFontColour", &S::prefsFontColour, "0"},
        {"enableSounds", &S::enableSounds, "1"},
        {"debug", &S::debug, "0"},
        {"dblClickCommand", &S::dblClickCommand, nullptr},
        {"openFile", &S::openFile, nullptr},
        {"defaultEditor", &S::defaultEditor, nullptr},
        {"maximiseFormX", &S::maximiseFormX, nullptr},
        {"maximiseFormY", &S::maximiseFormY, nullptr},
        {"lastSelectedTab", &S::lastSelectedTab, "general"},
        {"skinTheme", &S::skinTheme, "dark"},
        {"windowLevel", &S::windowLevel, "1"},
        {"preventDragging", &S::preventDragging, "0"},
        {"opacity", &S::opacity, "100"},
        {"widgetHidden", &S::widgetHidden, "0"},
        {"hidingTime", &S::hidingTime, "0"},
        {"ignoreMouse", &S::ignoreMouse, "0"},
        {"firstTimeRun", &S::firstTimeRun, "true"},
    };
    return rows;
}

const CatalogueRow* findCatalogueRow(const std::string& key) {
    // Both sides are lowered, and each byte goes through unsigned char because std::tolower
    // accepts only unsigned char values or EOF. So "GaugeSize" finds the row "gaugeSize", and the
    // first matching row in table order is returned.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    const std::string wanted = lower(key);
    for (const auto& row : catalogue())
        if (lower(row.key) == wanted)
            return &row;
    return nullptr;
}

const char* keyName(SettingKey key) {
    for (const auto& row : catalogue())
        if (row.value == key)
            return row.key;
    // The three keys outside the catalogue are tried only after the whole table; a member found in
    // neither gives an empty string.
    if (key == &SettingsValues::unhide)
        return "unhide";
    if (key == &SettingsValues::formXPos)
        return "formXPos";
    if (key == &SettingsValues::formYPos)
        return "formYPos";
    return "";
}

void applyDefaults(SettingsValues& settings) {
    for (const auto& row : catalogue()) {
        // Only an empty value is replaced: a stored gaugeSize of "0" stays "0" rather than
        // becoming "25".
        if (row.defaultValue && (settings.*row.value).empty())
            settings.*row.value = row.defaultValue;
    }
}

} // namespace q
