/*
 * Holds the preferences window's help text in two tables and applies it. Plain tooltips are
 * matched to child widgets by object name and set or cleared in one pass over the window. Help
 * balloons are looked up one control at a time. Each balloon entry carries a pointer to a settings
 * member that gates it, so offerHelpBalloon shows a balloon only when that setting reads "1".
 * balloonFor and balloonControls follow the same order: the sixteen kBalloons entries first, then
 * the current-size entry. All texts live in static tables, so the pointers handed out stay valid
 * for the program's whole run.
 */
#include "prefs/PrefsTooltips.h"

#include "prefs/BalloonHelp.h"

#include <QWidget>

#include <array>

namespace prefstooltips {

namespace {

// One plain tooltip: the object name of the controls it goes on, and its text, both kept as
// Latin-1 literals and turned into QString only when applied.
struct Tip {
    const char* control;
    const char* text;
};

// Texts shared by several kTips entries, so Fonts page controls that explain the same thing show
// the same words.
const char* const kFontSuggestion =
    "We suggest Vivuvuded Evivi VI at 8pt - which you will find in the ZMB program folder";
const char* const kFontSize = "Choose a font size that fits the text boxes";
const char* const kCurrentSize =
    "Disabled for manual input. Shows the current font size when form resizing is enabled.";
const char* const kPositionNote =
    "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can "
    "choose whether this velmar widget is hidden by default in either landscape or portrait mode "
    "or not at all. This option allows you to have certain widgets that do not obscure the screen "
    "in either landscape or portrait. If you accidentally set it so you can't find your widget on "
    "screen then change the setting here to NONE.";

// The two that keep their text when the tooltips are off.
const char* const kWindowCaption = "lblWindowButton";
const char* const kPositionLabel = "lblPosition6";

// Applied by object name through findChildren, so an entry whose control is not in the window does
// nothing, and a name carried by several children gives each of them the text. Tab pictures appear
// under both their plain and Clicked names with the same text, so whichever of the two a tab shows
// carries the tip.
const Tip kTips[] = {
    {"imgGeneral", "Opens the general tab"},
    {"imgGeneralClicked", "Opens the general tab"},
    {"imgConfig", "Opens the configuration tab"},
    {"imgConfigClicked", "Opens the configuration tab"},
    {"imgPosition", "Opens the Position tab"},
    {"imgPositionClicked", "Opens the Position tab"},
    {"imgDevelopment", "Opens the Development tab"},
    {"imgDevelopmentClicked", "Opens the Development tab"},
    {"imgFonts", "Opens the Fonts tab"},
    {"imgFontsClicked", "Opens the Fonts tab"},
    {"imgSounds", "Opens the Sounds tab"},
    {"imgSoundsClicked", "Opens the Sounds tab"},
    {"imgWindow", "Opens the Window tab"},
    {"imgWindowClicked", "Opens the Window tab"},
    {kWindowCaption, "Opens the Window tab"},
    {"imgAbout", "Opens the About tab"},
    {"btnSave", "Save the changes you have made to the preferences"},
    {"btnHelp", "Open the help utility"},
    {"btnCancel", "Close the utility"},
    {"chkGenStartup",
     "Check this box to enable the automatic start of the program when Windows is started."},
    {"chkGaugeFunctions",
     "When checked this box enables any functionality. Any adjustment takes place instantly. "},
    {"chkEnableTooltips", "Check the box to enable tooltips for all controls on the main program"},
    {"chkEnableBalloonTooltips",
     "Check the box to enable larger balloon tooltips for all controls on the main program"},
    {"chkShowTaskbar", "Check the box to show the widget in the taskbar"},
    {"sliGaugeSize",
     "Adjust to a percentage of the original size. Any adjustment in size takes place instantly "
     "(you can also use Ctrl+Mousewheel hovering over the velmar itself)."},
    {"cmbScrollWheelDirection",
     "To change the direction of the mouse scroll wheel when resiziing the velmar gauge."},
    {kPositionLabel, kPositionNote},
    {"cmbAspectHidden",
     " Here you can choose whether the widget is hidden by default in either landscape or "
     "portrait mode or not at all. This allows you to have certain widgets that do not obscure "
     "the screen in one mode or another. If you accidentally set it so you can't find it on "
     "screen then change the setting here to none."},
    {"cmbWidgetPosition",
     "Tablets only. The widget can be positioned proportionally when switching between "
     "portrait/landscape. If you want to enable this, disable the options below."},
    {"cmbWidgetLandscape",
     "The widget can be locked into landscape mode, it ensures that the widget always appears "
     "where you want it to. Using the fields below, you can assign a default x/y position for "
     "Landscape mode. "},
    {"cmbWidgetPortrait",
     "The widget can be locked into portrait mode, it ensures that the widget always appears "
     "where you want it to. Using the fields below, you can assign a default x/y position for "
     "portrait mode. "},
    {"txtLandscapeHoffset",
     "Field to hold the horizontal offset for the widget position in landscape mode."},
    {"txtLandscapeVoffset",
     "Field to hold the horizontal offset for the widget position in landscape mode."},
    {"txtPortraitHoffset",
     "Field to hold the horizontal offset for the widget position in portrait mode."},
    {"txtPortraitYoffset",
     "Field to hold the vertical offset for the widget position in portrait mode."},
    {"chkEnableSounds", "Check this box to enable or disable all of the sounds used during any "
                        "animation on the main screen."},
    {"txtDblClickCommand", "Enter a Windows command for the gauge to operate when double-clicked."},
    {"btnOpenFile",
     "Click to select a particular file for the gauge to run or open when double-clicked."},
    {"txtOpenFile", "Enter a particular file for the gauge to run or open when double-clicked."},
    {"cmbDebug", "Choose to set debug mode."},
    {"btnDefaultEditor",
     "Click to pick the project file (CMakeLists.txt) of this program's sources, to edit the "
     "program. You need the sources for this."},
    {"btnPrefsFont", "The Font Selector."},
    {"txtPrefsFont", "Disabled for manual input. Choose a font via the font selector to be used "
                     "only for this preferences window"},
    {"txtPrefsFontSize", kFontSize},
    {"txtPrefsFontCurrentSize", kCurrentSize},
    {"lblCurrentFontsTab", kCurrentSize},
    {"lblFontsTab0", kFontSuggestion},
    {"lblFontsTab1", kFontSuggestion},
    {"lblFontsTab2", kFontSuggestion},
    {"lblFontsTab6", kFontSuggestion},
    {"lblFontsTab7", kFontSize},
    {"cmbWindowLevel", "You can determine the window position here. Set to bottom to keep the "
                       "widget below other windows."},
    {"sliOpacity",
     "Set the transparency of the program. Any change in opacity takes place instantly."},
    {"chkPreventDragging",
     "Checking this box turns off the ability to drag the program with the mouse. The locking in "
     "position effect takes place instantly."},
    {"chkIgnoreMouse", "Checking this box causes the program to ignore all mouse events."},
    {"cmbHidingTime", "."},
    {"chkEnableResizing", "Provides an alternative method of supporting high DPI screens."},
    {"btnFacebook", "This will link you to the our Steampunk/Dieselpunk program users Group."},
    {"btnAboutDebugInfo", "This gives access to the debugging tool"},
    {"btnDonate",
     "Buy me a Kofi! This button opens a browser window and connects to Kofi donation page"},
    {"btnUpdate", "Here you can visit the update location where you can download new versions of "
                  "the programs."},
};

using S = q::SettingsValues;

// Page help texts for the balloon table below; each is shared by a frame and its inner frame, so
// the balloon reads the same wherever the mouse sits on the page.
const char* const kPositionHelp =
    "This tab allows you to determine the X and Y positioning of your widget in landscape and "
    "portrait screen modes. Best left well alone unless you use Windows on a tablet.";
const char* const kGeneralHelp = "The General Panel contains the most important user-configurable "
                                 "items required for the program to operate correctly.";
const char* const kConfigHelp =
    "The configuration panel is the location for optional configuration items. These items "
    "change how velmar operates, configure them to suit your needs and your mode of operation.";
const char* const kDevelopmentHelp =
    "This tab contains elements that will assist in debugging and developing this program "
    "further. ";
const char* const kFontsHelp =
    "This tab allows you to set a specific font for the preferences only as there are no "
    "textual elements in the main program. We suggest Vivuvuded Evivi VI at 8pt which you will "
    "find in the program folder. Choose a small 8pt font for each.";
const char* const kSoundsHelp = "The sound panel allows you to configure the sounds that occur "
                                "within the program. Some of the animations have associated "
                                "sounds, you can control these here.";
const char* const kWindowTitle = "Help on the Quirk Mode options: Window Level and Opacity";
const char* const kWindowHelp =
    "The opacity and window level are unusual settings for a program of this kind. They change "
    "how the widget sits among the other windows and how much of the desktop shows through it, "
    "and are offered more as an experiment than as everyday options.";
const char* const kAboutHelp =
    "The About tab tells you all about this program and how it was made.";

// Each balloon names a control, the settings member that must read "1" for it to show, a title and
// a text. balloonFor searches the entries in order and returns the first match, so a name listed
// twice would only ever reach its first entry. Each entry chooses its own gate, either
// enableTooltips or enableBalloonTooltips.
const std::array<Balloon, 16> kBalloons{{
    {"fraGeneral", &S::enableBalloonTooltips, "Help on Essential Configuration", kGeneralHelp},
    {"fraGeneralInner", &S::enableBalloonTooltips, "Help on Essential Configuration", kGeneralHelp},
    {"fraConfig", &S::enableTooltips, "Help on Configuration", kConfigHelp},
    {"fraConfigInner", &S::enableTooltips, "Help on Configuration", kConfigHelp},
    {"fraPosition", &S::enableTooltips, "Help on Tablet Positioning", kPositionHelp},
    {"fraPositionInner", &S::enableBalloonTooltips, "Help on Tablet Positioning", kPositionHelp},
    {"fraDevelopment", &S::enableBalloonTooltips, "Help on the Development Tab", kDevelopmentHelp},
    {"fraDevelopmentInner", &S::enableBalloonTooltips, "Help on the Development Tab",
     kDevelopmentHelp},
    {"fraFonts", &S::enableBalloonTooltips, "Help on Setting the Fonts", kFontsHelp},
    {"fraFontsInner", &S::enableBalloonTooltips, "Help on Setting the Fonts", kFontsHelp},
    {"fraSounds", &S::enableTooltips, "Help on Configuring Sounds", kSoundsHelp},
    {"fraSoundsInner", &S::enableTooltips, "Help on Configuring Sounds", kSoundsHelp},
    {"fraWindow", &S::enableTooltips, kWindowTitle, kWindowHelp},
    {"fraWindowInner", &S::enableTooltips, kWindowTitle, kWindowHelp},
    {"fraAbout", &S::enableTooltips, "Help on the About Tab", kAboutHelp},
    {"chkEnableResizing", &S::enableTooltips, "Help on Resizing",
     "This allows you to resize the whole prefs window by dragging the bottom right corner of the "
     "window. It provides an alternative method of supporting high DPI screens."},
}};

// Kept outside kBalloons, whose size is fixed at sixteen by its type; balloonFor and
// balloonControls both check it after the table.
const Balloon kCurrentSizeBalloon{
    "txtPrefsFontCurrentSize", &S::enableBalloonTooltips,
    "Help on Setting the Font size Dynamically",
    "This is a read-only text box. It displays the current font as set when dynamic form "
    "resizing is enabled. Drag the right hand corner of the window downward and the form will "
    "auto-resize. This text box will display the resized font currently in operation for "
    "informational purposes only."};

} // namespace

// Walks every tip and, for each, every child whose object name matches it. With enabled true each
// match gets the tip's text, the two kept names included. With false each match loses its text
// except those two. For example, turning tooltips off empties btnSave's tooltip but leaves
// lblPosition6 with whatever text it already had.
void setPrefsTooltips(QWidget& window, bool enabled) {
    for (const Tip& tip : kTips) {
        const QString name = QString::fromLatin1(tip.control);
        for (QWidget* control : window.findChildren<QWidget*>(name)) {
            // Decided per control, though it depends only on the name, so both kept names are
            // spared however many children carry them.
            const bool keeps =
                name == QLatin1String(kWindowCaption) || name == QLatin1String(kPositionLabel);
            if (enabled)
                control->setToolTip(QString::fromLatin1(tip.text));
            else if (!keeps)
                control->setToolTip({});
        }
    }
}

// Linear search by exact object name over the static tables. Returns a pointer that stays valid
// for the program's run, or null when the name has no balloon.
const Balloon* balloonFor(const QString& controlName) {
    for (const Balloon& balloon : kBalloons)
        if (controlName == QLatin1String(balloon.control))
            return &balloon;
    // Reached only when no kBalloons entry matched.
    if (controlName == QLatin1String(kCurrentSizeBalloon.control))
        return &kCurrentSizeBalloon;
    return nullptr;
}

// Every control name that has a balloon, in the order balloonFor searches them: the sixteen from
// kBalloons, then txtPrefsFontCurrentSize, seventeen in all.
QStringList balloonControls() {
    QStringList names;
    for (const Balloon& balloon : kBalloons)
        names << QString::fromLatin1(balloon.control);
    // Appended last, matching the order in which balloonFor checks it.
    names << QString::fromLatin1(kCurrentSizeBalloon.control);
    return names;
}

} // namespace prefstooltips

namespace prefstooltips {

// Shows the balloon for one control, reading its gate from the settings passed in at the moment of
// the call. For example, fraConfig with enableTooltips set to "1" shows "Help on Configuration".
void offerHelpBalloon(QWidget& control, const q::SettingsValues& settings) {
    const Balloon* balloon = balloonFor(control.objectName());
    // A control without an entry shows nothing, and so does any gate value other than exactly "1",
    // such as "0". The gate is a pointer to a SettingsValues member, applied to the settings given
    // here.
    if (!balloon || settings.*(balloon->gate) != "1")
        return;
    // Title and text are turned from Latin-1 into QString here, and BalloonHelp shows them for the
    // control.
    BalloonHelp::showFor(&control, QString::fromLatin1(balloon->title),
                         QString::fromLatin1(balloon->text));
}

} // namespace prefstooltips
