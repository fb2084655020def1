/*
 * Applies one of two shades to the preferences window and keeps its Theme Colours submenu in step.
 * Every path, whether the saved setting, a submenu choice or the automatic poll, ends in
 * setThemeShade, which paints the palettes, ticks light or dark, reloads the eight tab pictures
 * and writes skinTheme. Automatic selection is the running timer itself: isAutomatic, poll and
 * toggleAutomatic all read timer_.isActive(), and each manual choice stops it.
 */
#include "prefs/WindowTheme.h"

#include "platform/Services.h"
#include "prefs/ControlKinds.h"
#include "prefs/TabButton.h"
#include "settings/SettingsStore.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QGuiApplication>
#include <QPalette>
#include <QSlider>

const QColor WindowTheme::kDark(212, 208, 199);
const QColor WindowTheme::kLight(240, 240, 240);
const QColor WindowTheme::kClassicButtonFace(212, 208, 200);

namespace {

// Command buttons, check boxes, labels and frames take the shade; other kinds, such as text boxes
// and lists, are left out here.
bool takesShade(const QWidget* widget) {
    using namespace controlkinds;
    return isCommandButton(widget) || isChoiceButton(widget) || isLabel(widget) || isFrame(widget);
}

// Works on a copy of the palette and sets it back whole, so roles not named keep their colours.
void setRoles(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
              const QColor& colour) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    widget.setPalette(palette);
}

QRgb desktopButtonColour() {
    return QGuiApplication::palette().color(QPalette::Button).rgb();
}

} // namespace

// Parented to the window, so it is destroyed with it; the timer fires every kPollInterval
// milliseconds (ten seconds) into poll.
WindowTheme::WindowTheme(SettingsStore& store, QWidget& window,
                         const std::array<TabButton*, 8>& tabs, QAction& light, QAction& dark,
                         QAction& automatic)
    : QObject(&window), store_(store), window_(window), tabs_(tabs), light_(light), dark_(dark),
      automatic_(automatic) {
    timer_.setObjectName(QStringLiteral("themeTimer"));
    timer_.setInterval(kPollInterval);
    connect(&timer_, &QTimer::timeout, this, &WindowTheme::poll);
    for (QAction* item : {&light_, &dark_, &automatic_})
        item->setCheckable(true);
    connect(&light_, &QAction::triggered, this, &WindowTheme::chooseLight);
    connect(&dark_, &QAction::triggered, this, &WindowTheme::chooseDark);
    connect(&automatic_, &QAction::triggered, this, &WindowTheme::toggleAutomatic);
}

void WindowTheme::applySaved() {
    // A click on a checkable item ticks it by itself; the marks are ours.
    automatic_.setChecked(false);
    light_.setText(QStringLiteral("Light Theme Enable"));
    dark_.setText(QStringLiteral("High Contrast Theme Enable"));
    automatic_.setText(QStringLiteral("Auto Theme Selection"));
    timer_.stop();
    // Only the exact word "dark" gives the dark shade; an empty or unknown setting gives light.
    setThemeShade(store_.values().skinTheme == "dark" ? kDark : kLight);
}

void WindowTheme::setThemeShade(const QColor& colour) {
    shade_ = colour;
    setRoles(window_, {QPalette::Window}, colour);
    shadeControls();

    // The ticks follow the colour, not the menu item used, so every path leaves exactly one of
    // light and dark ticked.
    const bool dark = isDarkColour(colour);
    light_.setChecked(!dark);
    dark_.setChecked(dark);
    loadIconSet(dark);

    // Writes the value already in memory; chooseDark and chooseLight put their word there with
    // setInMemory just before calling here.
    store_.set(&q::SettingsValues::skinTheme, store_.values().skinTheme);
}

void WindowTheme::shadeNewControls() {
    // shade_ stays invalid until the first setThemeShade, so controls built before any shade is
    // chosen are left alone.
    if (shade_.isValid())
        shadeControls();
}

void WindowTheme::shadeControls() {
    for (QWidget* control : controlkinds::controlsOf(window_))
        if (takesShade(control))
            setRoles(*control, {QPalette::Window, QPalette::Button}, shade_);
    // The sliders are found by name and take only the Window role; a slider that is not found is
    // skipped.
    for (const char* name : {"sliGaugeSize", "sliOpacity"})
        if (auto* slider = window_.findChild<QSlider*>(QLatin1String(name)))
            setRoles(*slider, {QPalette::Window}, shade_);
    if (auto* about = window_.findChild<QAbstractScrollArea*>(QStringLiteral("txtAboutText")))
        setRoles(*about, {QPalette::Base}, shade_);
}

void WindowTheme::loadIconSet(bool dark) {
    const QString shade = dark ? QStringLiteral("dark") : QStringLiteral("light");
    // Each tab gets the current iconResolution_, so a change of shade keeps the size that
    // loadIconsForWidth chose.
    for (TabButton* tab : tabs_)
        tab->loadIconSet(shade, iconResolution_);
}

void WindowTheme::chooseDark() {
    automatic_.setText(QStringLiteral("Auto Theme Disabled - Click to Enable"));
    automatic_.setChecked(false);
    dark_.setText(QStringLiteral("Dark Theme Enabled"));
    light_.setText(QStringLiteral("Light Theme Enable"));
    timer_.stop();
    store_.setInMemory(&q::SettingsValues::skinTheme, "dark");
    setThemeShade(kDark);
}

void WindowTheme::chooseLight() {
    automatic_.setText(QStringLiteral("Auto Theme Disabled - Click to Enable"));
    automatic_.setChecked(false);
    dark_.setText(QStringLiteral("Dark Theme Enable"));
    light_.setText(QStringLiteral("Light Theme Enabled"));
    timer_.stop();
    store_.setInMemory(&q::SettingsValues::skinTheme, "light");
    setThemeShade(kLight);
}

void WindowTheme::toggleAutomatic() {
    // A running timer means automatic selection is on; switching it off keeps the shade already in
    // use.
    if (timer_.isActive()) {
        platform::messageBox().show("Automatic Theme Selection is now Disabled",
                                    platform::Buttons::Ok, platform::Icon::None);
        automatic_.setText(QStringLiteral("Auto Theme Disabled - Click to Enable"));
        automatic_.setChecked(false);
        timer_.stop();
        return;
    }
    platform::messageBox().show(
        "Auto Theme Selection Enabled. If the o/s theme changes the utility should automatically "
        "skin the utility to suit the theme.",
        platform::Buttons::Ok, platform::Icon::None);
    automatic_.setText(QStringLiteral("Auto Theme Enabled - Click to Disable"));
    // Ticked explicitly, so the mark matches the timer whatever the click did to it.
    automatic_.setChecked(true);
    timer_.start();
    // Follows the desktop at once instead of waiting for the first ten-second tick.
    setThemeColour();
}

void WindowTheme::poll() {
    if (timer_.isActive() && desktopButtonColour() != lastThemeColour_)
        setThemeColour();
}

void WindowTheme::stop() {
    timer_.stop();
}

void WindowTheme::setThemeColour() {
    // The desktop always draws with a style of its own, never the classic
    // look; its button colour tells which shade suits it.
    const QRgb button = desktopButtonColour();
    // Only an exact match counts as dark: a desktop button of (212, 208, 199), the value of kDark,
    // differs in blue and gives the light shade.
    const bool dark = button == kClassicButtonFace.rgb();
    setThemeShade(dark ? kDark : kLight);
    store_.setInMemory(&q::SettingsValues::skinTheme, dark ? "dark" : "light");
    // The captions name the shade chosen, as the user's own choice does.
    dark_.setText(dark ? QStringLiteral("Dark Theme Enabled")
                       : QStringLiteral("Dark Theme Enable"));
    light_.setText(dark ? QStringLiteral("Light Theme Enable")
                        : QStringLiteral("Light Theme Enabled"));
    // Remembered, so that the next poll works only when the colour changes.
    lastThemeColour_ = button;
}

int WindowTheme::iconResolutionForWidth(int widthTwips) {
    // Steps of 1500 twips from 10500: for example 11000 gives 730, 14999 gives 940, and 15000 or
    // more gives 1010.
    if (widthTwips < 10500)
        return 600;
    if (widthTwips < 12000)
        return 730;
    if (widthTwips < 13500)
        return 834;
    if (widthTwips < 15000)
        return 940;
    return 1010;
}

void WindowTheme::loadIconsForWidth(int widthTwips) {
    iconResolution_ = iconResolutionForWidth(widthTwips);
    // The shade comes from the dark item's tick, which setThemeShade keeps in step with the
    // colour.
    loadIconSet(dark_.isChecked());
}
