// The two shades of the preferences window, "dark" (the classic grey) and
// "light" (near-white): the window's colours, the marks and captions of its
// "Theme Colours" submenu, and the tab pictures of the shade at the
// resolution the window's width asks for. The shade in use is kept in
// skinTheme. Automatic selection follows the desktop's button colour while
// it is on: the desktop's classic grey gives the dark shade, anything else
// the light one.
#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>

#include <array>

class QAction;
class QWidget;
class SettingsStore;
class TabButton;

class WindowTheme : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollInterval = 10000;
    static const QColor kDark;
    static const QColor kLight;
    // The desktop's button colour that stands for the classic look.
    static const QColor kClassicButtonFace;

    WindowTheme(SettingsStore& store, QWidget& window, const std::array<TabButton*, 8>& tabs,
                QAction& light, QAction& dark, QAction& automatic);

    // The shade skinTheme names ("dark" exactly gives dark, anything else
    // light); the submenu keeps its first captions, automatic selection off.
    void applySaved();
    // One colour over the window and its buttons, check boxes, labels and
    // frames, the sliders and the about text; the marks and the pictures of
    // its shade (212 red is dark); skinTheme written as it stands.
    void setThemeShade(const QColor& colour);
    // The shade in use over controls made since it was set (the pages of a
    // window loaded hidden, built at its first showing); nothing is written.
    void shadeNewControls();

    // The submenu's three items.
    void chooseLight();
    void chooseDark();
    void toggleAutomatic();

    // What the poll does every ten seconds while automatic selection is on,
    // and at once when the desktop's colours change: a new button colour
    // chooses the shade again; the same colour does nothing.
    void poll();
    // Automatic selection off (the window closes).
    void stop();
    bool isAutomatic() const { return timer_.isActive(); }
    QTimer& timer() { return timer_; }

    // The tab pictures' resolution for a window so many twips wide.
    static int iconResolutionForWidth(int widthTwips);
    // Reloads the tab pictures at the resolution for that width, in the shade
    // the submenu marks.
    void loadIconsForWidth(int widthTwips);
    int iconResolution() const { return iconResolution_; }
    // Back to the 600 pictures (the window loads).
    void resetIconResolution() { iconResolution_ = 600; }

    static bool isDarkColour(const QColor& colour) { return colour.red() == 212; }

private:
    void setThemeColour();
    void loadIconSet(bool dark);
    // The shade over the controls that take it, the sliders and the about
    // text.
    void shadeControls();

    SettingsStore& store_;
    QWidget& window_;
    std::array<TabButton*, 8> tabs_;
    QAction& light_;
    QAction& dark_;
    QAction& automatic_;
    QTimer timer_;
    // The desktop's button colour automatic selection last followed; none yet.
    QRgb lastThemeColour_ = 0;
    int iconResolution_ = 600;
    // The shade last set; none before the first.
    QColor shade_;
};
