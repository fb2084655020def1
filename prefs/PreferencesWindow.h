// The preferences window: a strip of eight picture tabs over eight pages, the
// Help, Save and Close buttons under the visible page, and the window's own
// right-click menu. It is loaded hidden once per start, shown beside the
// widget or where it last stood, and unloaded when closed; opening it again
// loads every control afresh from the settings in memory.
//
// The hidden load at start-up leaves the pages unbuilt: what loading their
// controls does to the widget and the settings happens then, and the pages
// are built at the first showing, as that load would have left them. Most
// widgets run for days without their preferences being opened.
//
// Geometry is given in twips, as the classic layout measured it, and turned
// into device-independent pixels at the screen's twips per pixel.
#pragma once

#include "prefs/PreferenceContext.h"
#include "prefs/WindowScaler.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class AboutPage;
class FontsPage;
class PreferencePage;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class TabButton;
class WindowTheme;

class PreferencesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 8;
    static constexpr int kPositionInterval = 10000;
    // The window's outer width as designed, and its height to width while
    // corner resizing is on (11055 : 9090), in twips.
    static constexpr int kDesignWidth = 9090;
    static constexpr int kDesignHeight = 11055;

    explicit PreferencesWindow(const PreferenceContext& context, QWidget* parent = nullptr);
    ~PreferencesWindow() override;

    // The load sequence, once until the window unloads; the window stays
    // hidden.
    void load();
    // The same load with the pages left to the first showing (start-up).
    void loadHidden();
    // Whether the pages are built; a window loaded hidden builds them when
    // first shown.
    bool hasPages() const { return pages_[0] != nullptr; }
    // Opens the window: loads it if needed, places it and shows it, unless it
    // is already showing (then nothing happens, not even a raise).
    void showWindow();
    // Hides the window and stores its position; the next opening loads it
    // again. Close, the menu's "Close Preferences", the window manager's
    // close and the end of a start all end here.
    void unload();

    bool isLoaded() const { return loaded_; }
    // Loaded, neither minimised nor maximised, and visible.
    bool isShowing() const;

    // Switches to a tab's page (strip order: general ... about) and writes
    // its key to lastSelectedTab at once; the only way pages change.
    void switchToTab(int index);
    // The page lastSelectedTab names; nothing when it names none.
    void showLastTab();

    // The window's left and top from formXPos and formYPos in the settings
    // file (twips; empty text centres the window on the screen).
    void readPrefsPosition();
    // formXPos and formYPos from the window's left and top, written at once.
    void writePrefsPosition();
    // What positionTimer runs every ten seconds while the window is loaded.
    void positionTimerTick();
    QTimer& positionTimer() { return positionTimer_; }

    // The tab keys in strip order, and the pages and tab buttons by key (null
    // before the first load for the pages).
    static QString tabKey(int index);
    static int tabIndex(const QString& key);
    PreferencePage* page(int index) const { return pages_[index]; }
    TabButton* tabButton(int index) const { return tabs_[index]; }
    // Twips from the page's top to the bottom row, per the fixed page heights.
    int rowTopTwips(int index) const;
    // The window's height in twips worked out by the last page switch,
    // frame included (0 before).
    int computedHeightTwips() const { return computedHeight_; }
    QMenu* popupMenu() const { return menu_; }
    WindowTheme& theme() const { return *theme_; }

    // Corner resizing: on, the window scales every control and its type
    // with its size, keeping the designed proportion; off, it loads afresh
    // with its fixed size. The check box on the About page turns it.
    void setCornerResizing(bool on);
    bool isCornerResizing() const { return cornerResizing_; }
    // The outer width a window of fixed size keeps, in twips: anything wider
    // than designed, or narrower by more than a few twips, springs back.
    static int fixedWidthTwips(int widthTwips);

signals:
    // The window menu's "About": the about overlay.
    void aboutRequested();
    // Save wrote the settings: apply them to the widget, its window and menu.
    void applySettingsRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadSequence(bool buildPagesNow);
    // The pages of a hidden load, built and loaded as it found the settings;
    // they act on nothing outside the window, as the load already did.
    void buildPagesAsLoaded();
    void removePages();
    void loadPages();
    // A tab's page shown and the window sized for it; switchToTab also
    // stores the choice.
    void showTab(int index);
    // The tab whose border marks it, General when none does.
    int selectedTab() const;
    void buildTabStrip();
    void buildBottomRow();
    void buildMenu();
    void buildPages();
    // The bottom row and the window's size as designed, before any switch.
    void applyDesignSize();
    // The inner width that gives the window its designed outer width.
    int designClientWidth() const;
    void placeBottomRow(int rowTopTwips);
    void positionPrefsFramesButtons();
    void setframeHeights();
    void clearBorderStyle();
    int twipsPerPixelX() const;
    int twipsPerPixelY() const;
    void popupMenuAt(const QPoint& globalPos);

    void save();
    void closeWindow();
    void openHelp();

    // The plain tooltips, filled or emptied by enableTooltips.
    void setPrefsTooltips();
    // The help balloon away (the window unloads).
    void destroyToolTip();
    // The shade skinTheme names, pictures at 600.
    void adjustPrefsTheme();
    void stopThemeTimer();
    FontsPage* fontsPage() const;
    // Lets the mouse moves over a control with a help balloon offer it.
    void watchForBalloon(QWidget* control);
    void enableResizingClicked(bool checked);

    PreferenceContext context_;
    std::array<TabButton*, kTabCount> tabs_{};
    std::array<PreferencePage*, kTabCount> pages_{};
    AboutPage* about_ = nullptr;
    QPushButton* btnHelp_ = nullptr;
    QPushButton* btnSave_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QLabel* lblAsterix_ = nullptr;
    QCheckBox* chkEnableResizing_ = nullptr;
    QMenu* menu_ = nullptr;
    WindowTheme* theme_ = nullptr;
    WindowScaler scaler_;
    // A size the window gives itself is not a size to answer.
    bool adjustingSize_ = false;
    QTimer positionTimer_;
    std::array<int, kTabCount> pageHeights_{};

    // What the hidden load found, until the pages are built from it.
    std::unique_ptr<PreferenceContext::LoadState> pagesToBuild_;
    bool loaded_ = false;
    bool cornerResizing_ = false;
    int computedHeight_ = 0;
};
