#include "prefs/PreferencesWindow.h"

#include "core/ErrorSites.h"
#include "core/Numbers.h"
#include "placement/ScreenPlacement.h"
#include "platform/FileAccess.h"
#include "platform/Links.h"
#include "platform/Services.h"
#include "prefs/BalloonHelp.h"
#include "prefs/ControlLoadEffects.h"
#include "prefs/PrefsTooltips.h"
#include "prefs/TabButton.h"
#include "prefs/WindowTheme.h"
#include "prefs/pages/AboutPage.h"
#include "prefs/pages/ConfigPage.h"
#include "prefs/pages/DevelopmentPage.h"
#include "prefs/pages/FontsPage.h"
#include "prefs/pages/GeneralPage.h"
#include "prefs/pages/PositionPage.h"
#include "prefs/pages/SoundsPage.h"
#include "prefs/pages/WindowPage.h"
#include "settings/SettingsStore.h"
#include "widget/HostWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace {

// The fixed layout, in twips.
constexpr int kMargin = 240;
constexpr int kTabTop = -15;
constexpr int kPageTop = 1150;
constexpr int kRowGap = 150;
constexpr int kRowHeight = 360;
constexpr int kButtonWidth = 1320;
constexpr int kButtonGap = 50;
constexpr int kBelowRow = 200;
// Beside the widget when the stored left is 0.
constexpr int kBesideWidget = 200;
// From the strip's right edge to the window's, as designed.
constexpr int kRightSpace = 315;
// A fixed-size window may come out this much narrower than designed.
constexpr int kWidthSlack = 5;
// The smallest a corner-resized window gets, in twips.
constexpr int kSmallestWidth = 3000;
constexpr int kSmallestHeight = 3650;

struct Tab {
    const char* key;
    const char* name;        // of the controls: fraGeneralButton, imgGeneral, ...
    const char* pictureWord; // begins its picture files' names
    int left;
    int width;
    const char* caption;
    int height; // of the page, while corner resizing is off
};

constexpr std::array<Tab, PreferencesWindow::kTabCount> kTabs{{
    {"general", "General", "general", 240, 930, "General", 3422},
    {"config", "Config", "config", 1215, 930, "Config.", 4852},
    {"fonts", "Fonts", "font", 2280, 930, "Fonts", 3615},
    {"sounds", "Sounds", "sounds", 3315, 930, "Sounds", 1965},
    {"position", "Position", "position", 4410, 930, "Position", 7440},
    {"development", "Development", "development", 5490, 1065, "Development", 6663},
    {"window", "Window", "windows", 6615, 975, "Window", 6300},
    {"about", "About", "about", 7695, 975, "About", 8580},
}};

enum TabIndex { General, Config, Fonts, Sounds, Position, Development, Window, About };

// The pages load in this order: a control's change handler may look at what
// an earlier page loaded.
constexpr std::array<int, 7> kLoadOrder{General, Config,   Sounds, Development,
                                        Fonts,   Position, Window};
// Save gathers the values in this order.
constexpr std::array<int, 7> kGatherOrder{Config,   General, Sounds, Development,
                                          Position, Fonts,   Window};

// The keys Save writes, in order, each from memory.
using Key = std::string q::SettingsValues::*;
const std::array<Key, 34> kSavedKeys{
    &q::SettingsValues::enableTooltips,
    &q::SettingsValues::enableBalloonTooltips,
    &q::SettingsValues::showTaskbar,
    &q::SettingsValues::gaugeSize,
    &q::SettingsValues::scrollWheelDirection,
    &q::SettingsValues::gaugeFunctions,
    &q::SettingsValues::velmarSelection,
    &q::SettingsValues::aspectHidden,
    &q::SettingsValues::widgetPosition,
    &q::SettingsValues::widgetLandscape,
    &q::SettingsValues::widgetPortrait,
    &q::SettingsValues::landscapeHoffset,
    &q::SettingsValues::landscapeYoffset,
    &q::SettingsValues::portraitHoffset,
    &q::SettingsValues::portraitYoffset,
    &q::SettingsValues::prefsFont,
    &q::SettingsValues::prefsFontSize,
    &q::SettingsValues::prefsFontItalics,
    &q::SettingsValues::prefsFontColour,
    &q::SettingsValues::windowLevel,
    &q::SettingsValues::preventDragging,
    &q::SettingsValues::opacity,
    &q::SettingsValues::widgetHidden,
    &q::SettingsValues::hidingTime,
    &q::SettingsValues::ignoreMouse,
    &q::SettingsValues::startup,
    &q::SettingsValues::enableSounds,
    &q::SettingsValues::lastSelectedTab,
    &q::SettingsValues::debug,
    &q::SettingsValues::dblClickCommand,
    &q::SettingsValues::openFile,
    &q::SettingsValues::defaultEditor,
    &q::SettingsValues::maximiseFormX,
    &q::SettingsValues::maximiseFormY,
};

constexpr q::ErrorSite kReadPrefsPosition{"readPrefsPosition", q::ModuleKind::Form, "velmarPrefs"};

// A stored edge as whole twips; a number no window edge can be is an overflow.
int edgeTwips(const std::string& text) {
    const double value = std::round(q::leadingNumber(text));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw q::err::overflow();
    return static_cast<int>(value);
}

// The program's absolute path in plain double quotes, as the autostart entry
// takes it (the entry quotes it further as its platform requires).
std::string autostartCommand() {
    return "\"" + platform::programFolder() + "/quorvane\"";
}

// The product picture at the largest size a desktop shows a window icon. An
// icon made from the file itself would keep the 1140-pixel picture decoded
// for as long as the window lives.
QIcon smallProductIcon() {
    constexpr int kIconSide = 64;
    QImageReader reader(
        QString::fromStdString(platform::programFile("Resources/images/Quorvane.png")));
    reader.setScaledSize(QSize(kIconSide, kIconSide));
    const QImage picture = reader.read();
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

} // namespace

PreferencesWindow::PreferencesWindow(const PreferenceContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("velmarPrefs"));
    setWindowTitle(QStringLiteral("Quorvane Preferences"));
    setWindowIcon(smallProductIcon());
    setMouseTracking(true);
    // The native window now, so that its frame is known where the platform
    // knows it before the first showing.
    winId();
    buildTabStrip();
    buildBottomRow();
    buildMenu();
    theme_ = new WindowTheme(context_.store, *this, tabs_,
                             *menu_->findChild<QAction*>(QStringLiteral("mnuLight")),
                             *menu_->findChild<QAction*>(QStringLiteral("mnuDark")),
                             *menu_->findChild<QAction*>(QStringLiteral("mnuAuto")));
    positionTimer_.setObjectName(QStringLiteral("positionTimer"));
    positionTimer_.setInterval(kPositionInterval);
    // Precise: its ticks stay on the instants of the other periodic timers
    // started with it, so an idle process wakes once for all of them.
    positionTimer_.setTimerType(Qt::PreciseTimer);
    connect(&positionTimer_, &QTimer::timeout, this, &PreferencesWindow::positionTimerTick);
    applyDesignSize();
}

void PreferencesWindow::applyDesignSize() {
    // The General page's, at the screen's twips per pixel now.
    placeBottomRow(rowTopTwips(General));
    setFixedSize(designClientWidth(),
                 context_.pixelsY(rowTopTwips(General) + kRowHeight + kBelowRow));
}

PreferencesWindow::~PreferencesWindow() = default;

int PreferencesWindow::designClientWidth() const {
    // The strip with its margin makes the window 8985 twips wide, which the
    // width rule of a fixed-size window brings to the designed outer width;
    // the window manager's frame is part of that.
    const int strip = kTabs[About].left + kTabs[About].width + kRightSpace;
    return context_.pixelsX(fixedWidthTwips(strip)) - (frameGeometry().width() - width());
}

QString PreferencesWindow::tabKey(int index) {
    return QString::fromLatin1(kTabs[index].key);
}

int PreferencesWindow::tabIndex(const QString& key) {
    for (int i = 0; i < kTabCount; ++i)
        if (key == QLatin1String(kTabs[i].key))
            return i;
    return -1;
}

int PreferencesWindow::rowTopTwips(int index) const {
    const int height = pageHeights_[index] ? pageHeights_[index] : kTabs[index].height;
    return kPageTop + height + kRowGap;
}

int PreferencesWindow::twipsPerPixelX() const {
    return context_.twipsPerPixelX();
}

int PreferencesWindow::twipsPerPixelY() const {
    return context_.twipsPerPixelY();
}

void PreferencesWindow::buildTabStrip() {
    for (int i = 0; i < kTabCount; ++i) {
        const Tab& tab = kTabs[i];
        tabs_[i] = new TabButton(
            context_, QString::fromLatin1(tab.key), QString::fromLatin1(tab.name),
            QString::fromLatin1(tab.pictureWord), QString::fromLatin1(tab.caption), this);
        tabs_[i]->place(tab.left, tab.width);
        connect(tabs_[i], &TabButton::released, this, [this, i] { switchToTab(i); });
    }
}

void PreferencesWindow::buildBottomRow() {
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btnHelp_ = button("btnHelp", "Help");
    btnSave_ = button("btnSave", "&Save");
    btnCancel_ = button("btnCancel", "&Close");
    lblAsterix_ =
        new QLabel(QStringLiteral("All controls marked with a * take effect immediately."), this);
    lblAsterix_->setObjectName(QStringLiteral("lblAsterix"));
    lblAsterix_->setWordWrap(true);
    lblAsterix_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    chkEnableResizing_ = new QCheckBox(QStringLiteral("Enable Corner Resize"), this);
    chkEnableResizing_->setObjectName(QStringLiteral("chkEnableResizing"));
    chkEnableResizing_->hide();
    watchForBalloon(chkEnableResizing_);
    btnSave_->setEnabled(false);

    connect(btnSave_, &QPushButton::clicked, this, &PreferencesWindow::save);
    connect(btnCancel_, &QPushButton::clicked, this, &PreferencesWindow::closeWindow);
    connect(btnHelp_, &QPushButton::clicked, this, &PreferencesWindow::openHelp);
    connect(chkEnableResizing_, &QCheckBox::clicked, this,
            &PreferencesWindow::enableResizingClicked);
}

void PreferencesWindow::buildMenu() {
    menu_ = new QMenu(QStringLiteral("The main menu"), this);
    menu_->setObjectName(QStringLiteral("prefsMnuPopmenu"));
    const auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(item(menu_, "mnuAbout", "About Quorvane Cairo widget"), &QAction::triggered, this,
            &PreferencesWindow::aboutRequested);
    menu_->addSeparator()->setObjectName(QStringLiteral("blank"));
    connect(item(menu_, "mnuCoffee", "Donate a coffee with KoFi"), &QAction::triggered, this,
            [] { links::confirmAndOpen(links::coffee); });
    connect(item(menu_, "mnuSupport", "Contact Support"), &QAction::triggered, this,
            [] { links::confirmAndOpen(links::support); });
    menu_->addSeparator()->setObjectName(QStringLiteral("blank3"));
    QMenu* themes = menu_->addMenu(QStringLiteral("Theme Colours"));
    themes->setObjectName(QStringLiteral("mnuButton"));
    themes->menuAction()->setObjectName(QStringLiteral("mnuButton"));
    // The theme (WindowTheme) answers these.
    item(themes, "mnuLight", "Light Theme Enable");
    item(themes, "mnuDark", "High Contrast Theme Enable");
    item(themes, "mnuAuto", "Auto Theme Selection");
    connect(item(menu_, "mnuClosePreferences", "Close Preferences"), &QAction::triggered, this,
            &PreferencesWindow::closeWindow);
}

void PreferencesWindow::removePages() {
    for (PreferencePage*& page : pages_) {
        delete page;
        page = nullptr;
    }
    about_ = nullptr;
}

void PreferencesWindow::buildPages() {
    // Each load starts from the controls' design state, as a window loaded
    // afresh does, so that loading raises every change handler.
    removePages();
    pages_[General] = new GeneralPage(context_, this);
    pages_[Config] = new ConfigPage(context_, this);
    pages_[Fonts] = new FontsPage(context_, this);
    pages_[Sounds] = new SoundsPage(context_, this);
    pages_[Position] = new PositionPage(context_, this);
    pages_[Development] = new DevelopmentPage(context_, this);
    pages_[Window] = new WindowPage(context_, this);
    about_ = new AboutPage(context_, this);
    pages_[About] = about_;
    connect(about_, &AboutPage::menuRequested, this, &PreferencesWindow::popupMenuAt);

    for (int i = 0; i < kTabCount; ++i) {
        PreferencePage* page = pages_[i];
        page->hide();
        connect(page, &PreferencePage::changed, btnSave_, [this] { btnSave_->setEnabled(true); });
        // A right click on the bare page or its inner frame opens the window's
        // menu; the outer Position frame keeps its own.
        if (i != Position)
            page->installEventFilter(this);
        page->inner()->installEventFilter(this);
        // The About page offers its balloon itself, after its cover.
        if (i != About)
            watchForBalloon(page);
        watchForBalloon(page->inner());
    }
    watchForBalloon(findChild<QWidget*>(QStringLiteral("txtPrefsFontCurrentSize")));
}

void PreferencesWindow::watchForBalloon(QWidget* control) {
    if (!control)
        return;
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

FontsPage* PreferencesWindow::fontsPage() const {
    return static_cast<FontsPage*>(pages_[Fonts]);
}

void PreferencesWindow::load() {
    loadSequence(true);
}

void PreferencesWindow::loadHidden() {
    loadSequence(false);
}

void PreferencesWindow::loadPages() {
    for (const int i : kLoadOrder)
        pages_[i]->loadFromSettings();
}

void PreferencesWindow::loadSequence(bool buildPagesNow) {
    if (loaded_)
        return;
    cornerResizing_ = false;
    computedHeight_ = 0;
    theme_->resetIconResolution();
    // Back from corner resizing: the controls that stay take their type back.
    scaler_.restoreTypeAndForget();
    {
        const QSignalBlocker quiet(chkEnableResizing_);
        chkEnableResizing_->setChecked(false);
    }

    context_.store.setInMemory(&q::SettingsValues::formXPos, {});
    context_.store.setInMemory(&q::SettingsValues::formYPos, {});
    loaded_ = true;
    btnSave_->setEnabled(false);
    pagesToBuild_.reset();
    if (buildPagesNow)
        buildPages();
    else
        removePages();
    applyDesignSize();

    readPrefsPosition();
    setframeHeights();
    setPrefsTooltips();
    if (buildPagesNow) {
        for (PreferencePage* page : pages_)
            page->fillLists();
        // A value a control cannot take ends the loading of the controls
        // there; the rest keep their design values.
        q::reportFailures(q::site::adjustPrefsControls, [&] { loadPages(); });
    } else {
        pagesToBuild_ = std::make_unique<PreferenceContext::LoadState>(context_.loadState());
        q::reportFailures(q::site::adjustPrefsControls,
                          [&] { controlloadeffects::apply(context_); });
    }
    adjustPrefsTheme();
    positionPrefsFramesButtons();
    showLastTab();
    if (about_)
        about_->loadAboutText();
    positionTimer_.start();
}

void PreferencesWindow::buildPagesAsLoaded() {
    if (!pagesToBuild_)
        return;
    const std::unique_ptr<PreferenceContext::LoadState> loadedFrom = std::move(pagesToBuild_);
    context_.rebuilding = loadedFrom.get();
    buildPages();
    setframeHeights();
    setPrefsTooltips();
    for (PreferencePage* page : pages_)
        page->fillLists();
    try {
        loadPages();
    } catch (const q::AppError&) {
        // The load reported it: the controls after it keep their design
        // values, as they did then.
    }
    context_.rebuilding = nullptr;
    theme_->shadeNewControls();
    // Laid out again after the pages' type, on the tab the load chose.
    const int tab = selectedTab();
    positionPrefsFramesButtons();
    showTab(tab);
    about_->loadAboutText();
}

void PreferencesWindow::showWindow() {
    if (isShowing())
        return;
    if (!loaded_)
        load();
    buildPagesAsLoaded();
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (windowState() & Qt::WindowMaximized)
        return;

    readPrefsPosition();
    const int perPixelX = twipsPerPixelX();
    const int perPixelY = twipsPerPixelY();
    int left = x() * perPixelX;
    int top = y() * perPixelY;
    if (left == 0) {
        const HostWindow& host = context_.host;
        const int width = frameGeometry().width() * perPixelX;
        if ((host.x() + host.width()) * perPixelX + kBesideWidget + width >
            context_.placement.screenWidthTwips())
            left = host.x() * perPixelX - (width + kBesideWidget);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    move(context_.pixelsX(left), context_.pixelsY(top));
    show();
    activateWindow();
}

bool PreferencesWindow::isShowing() const {
    return loaded_ && isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

void PreferencesWindow::unload() {
    if (!loaded_)
        return;
    loaded_ = false;
    positionTimer_.stop();
    writePrefsPosition();
    destroyToolTip();
    hide();
}

void PreferencesWindow::readPrefsPosition() {
    q::reportFailures(kReadPrefsPosition, [&] {
        SettingsStore& store = context_.store;
        store.setInMemory(&q::SettingsValues::formXPos,
                          store.readFromFile(&q::SettingsValues::formXPos));
        store.setInMemory(&q::SettingsValues::formYPos,
                          store.readFromFile(&q::SettingsValues::formYPos));
        const q::SettingsValues& s = store.values();
        const QRect frame = frameGeometry();
        const int left = !s.formXPos.empty() ? edgeTwips(s.formXPos)
                                             : context_.placement.screenWidthTwips() / 2 -
                                                   frame.width() * twipsPerPixelX() / 2;
        const int top = !s.formYPos.empty() ? edgeTwips(s.formYPos)
                                            : context_.placement.screenHeightTwips() / 2 -
                                                  frame.height() * twipsPerPixelY() / 2;
        move(context_.pixelsX(left), context_.pixelsY(top));
    });
}

void PreferencesWindow::writePrefsPosition() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    SettingsStore& store = context_.store;
    store.set(&q::SettingsValues::formXPos, std::to_string(x() * twipsPerPixelX()));
    store.set(&q::SettingsValues::formYPos, std::to_string(y() * twipsPerPixelY()));
}

void PreferencesWindow::positionTimerTick() {
    q::reportFailures(q::site::positionTimerTimer, [&] { writePrefsPosition(); });
}

void PreferencesWindow::setframeHeights() {
    if (cornerResizing_) {
        // Every page as large as the About page, then the sizes recorded.
        const QSize about = pages_[About] ? pages_[About]->size() : QSize();
        for (int i = 0; i < kTabCount; ++i)
            if (pages_[i] && i != About)
                pages_[i]->resize(about);
        scaler_.record(*this);
        return;
    }
    for (int i = 0; i < kTabCount; ++i) {
        pageHeights_[i] = kTabs[i].height;
        if (pages_[i])
            pages_[i]->resize(pages_[i]->width(), context_.pixelsY(pageHeights_[i]));
    }
}

void PreferencesWindow::positionPrefsFramesButtons() {
    const int right = kTabs[About].left + kTabs[About].width;
    const int pageWidth = right - kMargin;
    for (int i = 0; i < kTabCount; ++i) {
        tabs_[i]->place(kTabs[i].left, kTabs[i].width);
        if (pages_[i]) {
            pages_[i]->setGeometry(context_.pixelsX(kMargin), context_.pixelsY(kPageTop),
                                   context_.pixelsX(pageWidth), context_.pixelsY(pageHeights_[i]));
            pages_[i]->setVisible(i == General);
        }
        tabs_[i]->setSelected(i == General);
    }
    setFixedWidth(designClientWidth());
    const int cancelLeft = kMargin + pageWidth - kButtonWidth;
    const int saveLeft = cancelLeft - kButtonWidth - kButtonGap;
    btnCancel_->move(context_.pixelsX(cancelLeft), btnCancel_->y());
    btnSave_->move(context_.pixelsX(saveLeft), btnSave_->y());
    btnHelp_->move(context_.pixelsX(kMargin), btnHelp_->y());
}

void PreferencesWindow::placeBottomRow(int rowTopTwips) {
    const int right = kTabs[About].left + kTabs[About].width;
    const int cancelLeft = right - kButtonWidth;
    const int saveLeft = cancelLeft - kButtonWidth - kButtonGap;
    const int noteLeft = kMargin + kButtonWidth + kRowGap;
    const int top = context_.pixelsY(rowTopTwips);
    const int height = context_.pixelsY(kRowHeight);
    const int buttonWidth = context_.pixelsX(kButtonWidth);
    btnHelp_->setGeometry(context_.pixelsX(kMargin), top, buttonWidth, height);
    btnSave_->setGeometry(context_.pixelsX(saveLeft), top, buttonWidth, height);
    btnCancel_->setGeometry(context_.pixelsX(cancelLeft), top, buttonWidth, height);
    const QRect note(context_.pixelsX(noteLeft), top,
                     context_.pixelsX(saveLeft - kRowGap - noteLeft), height);
    chkEnableResizing_->setGeometry(note);
    // A window without pages is never shown; it is laid out again when they
    // are built, so its note is not measured (no font is loaded for it).
    if (!hasPages()) {
        lblAsterix_->setGeometry(note);
        return;
    }
    // Too long for one line at a larger type: two, centred on the row.
    const int noteHeight = std::max(height, lblAsterix_->heightForWidth(note.width()));
    lblAsterix_->setGeometry(note.left(), top + (height - noteHeight) / 2, note.width(),
                             noteHeight);
}

void PreferencesWindow::clearBorderStyle() {
    for (int i = 0; i < kTabCount; ++i) {
        if (pages_[i])
            pages_[i]->hide();
        tabs_[i]->setSelected(false);
    }
}

void PreferencesWindow::switchToTab(int index) {
    showTab(index);
    context_.store.set(&q::SettingsValues::lastSelectedTab, kTabs[index].key);
}

void PreferencesWindow::showTab(int index) {
    tabs_[index]->showIcon();
    btnSave_->hide();
    btnCancel_->hide();
    btnHelp_->hide();
    clearBorderStyle();
    if (pages_[index])
        pages_[index]->show();
    tabs_[index]->setSelected(true);

    const int rowTop = rowTopTwips(index);
    // Resized by its corner, every page is as large as the others and the
    // row stays where the scaling put it.
    if (!cornerResizing_)
        placeBottomRow(rowTop);
    btnSave_->show();
    btnCancel_->show();
    btnHelp_->show();

    // The frame the window manager adds, in twips (none before the first
    // showing).
    const QRect frame = frameGeometry();
    const int border = std::lround((frame.width() - width()) * twipsPerPixelX() / 2.0);
    const int caption = (frame.height() - height()) * twipsPerPixelY() - border;
    if (!cornerResizing_) {
        const int client = rowTop + kRowHeight + kBelowRow;
        computedHeight_ = client + caption + border;
        setFixedHeight(context_.pixelsY(client));
    }

    const bool about = index == About;
    lblAsterix_->setVisible(!about);
    chkEnableResizing_->setVisible(about);
}

int PreferencesWindow::selectedTab() const {
    for (int i = 0; i < kTabCount; ++i)
        if (tabs_[i]->isSelected())
            return i;
    return General;
}

void PreferencesWindow::showLastTab() {
    const int index = tabIndex(QString::fromStdString(context_.store.values().lastSelectedTab));
    if (index >= 0)
        switchToTab(index);
}

void PreferencesWindow::save() {
    // A failing step ends Save there: Save stays enabled.
    q::reportFailures(q::site::btnSaveClick, [&] {
        SettingsStore& store = context_.store;
        for (const int i : kGatherOrder)
            pages_[i]->gatherIntoSettings();
        platform::autostart().set("QuorvaneWidget",
                                  store.values().startup == "1" ? autostartCommand() : "");
        // A settings file deleted since the start is made again, as the
        // start makes it, so that the choices are not lost.
        if (store.file().empty() || !platform::fileExists(store.file()))
            store.locate();
        for (const Key key : kSavedKeys)
            store.set(key, store.values().*key);
        setPrefsTooltips();
        emit applySettingsRequested();
        activateWindow();
        btnSave_->setEnabled(false);
    });
}

void PreferencesWindow::closeWindow() {
    btnSave_->setEnabled(false);
    stopThemeTimer();
    unload();
}

void PreferencesWindow::openHelp() {
    const std::string help = platform::programFile("help/Help.chm");
    if (platform::fileExists(help)) {
        platform::shell().open(help, platform::programFolder());
        return;
    }
    platform::messageBox().show("%Err-I-ErrorNumber 11 - The help file - velmar Help.html - is "
                                "missing from the help folder.",
                                platform::Buttons::Ok, platform::Icon::None);
}

void PreferencesWindow::popupMenuAt(const QPoint& globalPos) {
    menu_->popup(globalPos);
}

void PreferencesWindow::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

void PreferencesWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !childAt(event->position().toPoint())) {
        popupMenuAt(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

void PreferencesWindow::mouseMoveEvent(QMouseEvent* event) {
    if (about_ && !childAt(event->position().toPoint()))
        about_->coverScrollbar();
    QWidget::mouseMoveEvent(event);
}

bool PreferencesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        auto* control = qobject_cast<QWidget*>(watched);
        if (control && prefstooltips::balloonFor(control->objectName())) {
            prefstooltips::offerHelpBalloon(*control, context_.store.values());
            // The move ends with the control it happened on, as a balloon
            // belongs to one control: the frame around it must not offer
            // its own.
            return control != chkEnableResizing_;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* surface = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::RightButton && surface &&
            !surface->childAt(mouse->position().toPoint())) {
            popupMenuAt(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool PreferencesWindow::event(QEvent* event) {
    // The desktop's colours changed: automatic selection looks at once
    // instead of at its next poll.
    if (event->type() == QEvent::ApplicationPaletteChange)
        theme_->poll();
    return QWidget::event(event);
}

void PreferencesWindow::setPrefsTooltips() {
    prefstooltips::setPrefsTooltips(*this, context_.settings().enableTooltips == "1");
}

void PreferencesWindow::destroyToolTip() {
    BalloonHelp::destroyCurrent();
}

void PreferencesWindow::adjustPrefsTheme() {
    theme_->applySaved();
}

void PreferencesWindow::stopThemeTimer() {
    theme_->stop();
}

int PreferencesWindow::fixedWidthTwips(int widthTwips) {
    if (widthTwips > kDesignWidth)
        return kDesignWidth;
    if (widthTwips < kDesignWidth - kWidthSlack)
        return kDesignWidth;
    return widthTwips;
}

void PreferencesWindow::enableResizingClicked(bool checked) {
    setCornerResizing(checked);
}

void PreferencesWindow::setCornerResizing(bool on) {
    if (on == cornerResizing_)
        return;
    if (on) {
        cornerResizing_ = true;
        if (FontsPage* fonts = fontsPage())
            fonts->showCurrentSize(true);
        chkEnableResizing_->setText(QStringLiteral("Disable Corner Resizing"));
        setframeHeights();
        setMinimumSize(context_.pixelsX(kSmallestWidth), context_.pixelsY(kSmallestHeight));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    cornerResizing_ = false;
    if (FontsPage* fonts = fontsPage())
        fonts->showCurrentSize(false);
    // Loaded afresh: the designed layout, sizes and type come back.
    unload();
    showWindow();
    readPrefsPosition();
    chkEnableResizing_->setText(QStringLiteral("Enable Corner Resizing"));
    setframeHeights();
}

void PreferencesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (adjustingSize_ || (windowState() & Qt::WindowMinimized))
        return;
    adjustingSize_ = true;
    const QRect frame = frameGeometry();
    const int frameWidth = frame.width() - width();
    const int frameHeight = frame.height() - height();
    if (cornerResizing_) {
        // The designed proportion: the width follows the height.
        const int outerHeight = (height() + frameHeight) * twipsPerPixelY();
        const int outerWidth =
            static_cast<int>(std::lround(double(outerHeight) * kDesignWidth / kDesignHeight));
        const int clientWidth = context_.pixelsX(outerWidth) - frameWidth;
        if (clientWidth != width())
            resize(clientWidth, height());
        scaler_.scale(*this);
        if (FontsPage* fonts = fontsPage())
            fonts->setCurrentSize(findChild<QWidget*>(QStringLiteral("txtPrefsFontCurrentSize"))
                                      ->font()
                                      .pointSizeF());
        theme_->loadIconsForWidth((width() + frameWidth) * twipsPerPixelX());
    } else if (!(windowState() & Qt::WindowMaximized)) {
        const int outerWidth = (width() + frameWidth) * twipsPerPixelX();
        const int keep = fixedWidthTwips(outerWidth);
        if (keep != outerWidth)
            setFixedWidth(context_.pixelsX(keep) - frameWidth);
    }
    adjustingSize_ = false;
}
