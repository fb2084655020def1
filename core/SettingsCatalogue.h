// The catalogue of the settings file: every key, its value in memory and its
// default, as one table that reading and validation walk. A key's name is
// spelt here and nowhere else: code names a setting by its member
// (&SettingsValues::gaugeSize) and keyName() gives the text.
#pragma once

#include <string>
#include <vector>

namespace q {

// One text value per key, named like its key. Numbers and flags stay text;
// each user converts at the point of use.
struct SettingsValues {
    std::string startup;
    std::string gaugeFunctions;
    std::string velmarSelection;
    std::string enableTooltips;
    std::string enableBalloonTooltips;
    std::string showTaskbar;
    std::string gaugeSize;
    std::string scrollWheelDirection;
    std::string aspectHidden;
    std::string widgetPosition;
    std::string widgetLandscape;
    std::string widgetPortrait;
    std::string landscapeHoffset;
    std::string landscapeYoffset;
    std::string portraitHoffset;
    std::string portraitYoffset;
    std::string vLocationPercPrefValue;
    std::string hLocationPercPrefValue;
    std::string prefsFont;
    std::string prefsFontSize;
    std::string prefsFontItalics;
    std::string prefsFontColour;
    std::string enableSounds;
    std::string debug;
    std::string dblClickCommand;
    std::string openFile;
    std::string defaultEditor;
    std::string maximiseFormX;
    std::string maximiseFormY;
    std::string lastSelectedTab;
    std::string skinTheme;
    std::string windowLevel;
    std::string preventDragging;
    std::string opacity;
    std::string widgetHidden;
    std::string hidingTime;
    std::string ignoreMouse;
    std::string firstTimeRun;
    // Keys outside the catalogue.
    std::string unhide;
    std::string formXPos;
    std::string formYPos;
};

struct CatalogueRow {
    const char* key;
    std::string SettingsValues::*value;
    const char* defaultValue; // nullptr: no default, an empty value stays empty
};

// The 38 rows, in the order readSettingsFile reads them.
const std::vector<CatalogueRow>& catalogue();

// The row of a key (matched without regard to case), or nullptr.
const CatalogueRow* findCatalogueRow(const std::string& key);

// A member of SettingsValues, naming one setting.
using SettingKey = std::string SettingsValues::*;

// The product's folder under the user's configuration folder, and the one
// section of the settings file.
constexpr const char* kProductName = "Quorvane";
constexpr const char* kSettingsSection = "Software\\Quorvane";

// The key of a setting in the file, for every member including the keys
// outside the catalogue (unhide, formXPos, formYPos).
const char* keyName(SettingKey key);

// Gives every empty value that has a default its default. Nothing else is
// checked: a value outside its domain stays as read.
void applyDefaults(SettingsValues& settings);

} // namespace q
