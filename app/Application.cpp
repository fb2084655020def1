#include "app/Application.h"

#include "core/ErrorSites.h"
#include "core/Numbers.h"
#include "menu/ContextMenu.h"
#include "menu/HelpWindow.h"
#include "platform/Services.h"
#include "prefs/PreferencesWindow.h"
#include "widget/AboutOverlay.h"
#include "widget/HostWindow.h"
#include "widget/MainTooltip.h"
#include "widget/PictureWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The wait for a first frame that never comes (a window never exposed)
// before the rest of the start-up runs anyway.
constexpr int kFirstFrameWait = 1000;
// The command line of a second start that only asks the running widget to
// show itself.
constexpr char kUnhide[] = "unhide";
} // namespace

void Application::DeleteLater::operator()(QObject* object) const {
    if (auto* window = qobject_cast<QWidget*>(object))
        window->hide();
    object->deleteLater();
}

Application::Application(std::string commandLine)
    : commandLine_(std::move(commandLine)), placement_(store_), hideTimer_(store_),
      watcher_(store_) {
    finishTimer_.setSingleShot(true);
    connect(&finishTimer_, &QTimer::timeout, this, &Application::finishStart);
    // These live across reloads; what they act on is the picture of the
    // current start.
    connect(&placement_, &ScreenPlacement::pictureHideRequested, this, [this] {
        if (PictureWidget* p = picture())
            p->setOpacity(0);
    });
    connect(&hideTimer_, &HideTimer::hideStarted, this, [this] {
        if (PictureWidget* p = picture())
            p->setPictureHidden(true);
    });
    connect(&hideTimer_, &HideTimer::hideEnded, this, [this] {
        if (PictureWidget* p = picture())
            p->setPictureHidden(false);
    });
    // Only the hidden state: a timed hide in progress keeps its timer, its
    // count and widgetHidden, and ends as planned.
    connect(&watcher_, &UnhideWatcher::unhideRequested, this, [this] {
        if (PictureWidget* p = picture())
            p->setPictureHidden(false);
    });
}

Application::~Application() {
    if (!ended_)
        tearDown();
    // The windows go before the application object they belong to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PictureWidget* Application::picture() const {
    return host_ ? host_->picture() : nullptr;
}

bool Application::start(bool pictureFirst) {
    deferUntilFirstFrame_ = pictureFirst;
    runStartSequence();
    deferUntilFirstFrame_ = false;
    return !ended_;
}

void Application::runStartSequence() {
    ended_ = false;
    // A second start that only asks the running widget to show itself puts
    // nothing on the user's screen: its window is placed and its position
    // stored as always, but never mapped.
    const bool unhideRequest = commandLine_ == kUnhide;
    store_.clear();
    placement_.reset();
    hideTimer_.reset();
    loadPictures();
    q::reportFailures(q::site::getToolSettingsFile, [&] { store_.locate(); });
    store_.readAll();
    createWindows(!unhideRequest);
    placement_.placeAtSavedPosition();
    placement_.measure();
    applySettings();
    placement_.placeForOrientation();
    if (unhideRequest) {
        // A second start asks the running widget to show itself, and ends.
        store_.set(&q::SettingsValues::unhide, "true");
        quit();
        return;
    }
    if (store_.values().firstTimeRun == "true")
        preferences().showWindow();
    recordFirstRun();
    // Ready before the user first opens it. At the process's start the
    // hidden load waits for the widget's first frame, so the user sees the
    // picture first; what it writes still comes after everything above, and
    // a timer's first tick comes seconds later. A reload, inside the running
    // program, loads at once. The timers start as it ends, as its own timer
    // does, so that their ticks fall together (see startTimers).
    if (!deferUntilFirstFrame_ || (preferences_ && preferences_->isLoaded())) {
        preferences().loadHidden();
        startTimers();
        return;
    }
    host_->picture()->installEventFilter(this);
    finishTimer_.start(kFirstFrameWait);
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && host_ && watched == host_->picture()) {
        watched->removeEventFilter(this);
        // Queued: the frame is painted and flushed to the screen first.
        if (finishTimer_.isActive())
            finishTimer_.start(0);
    }
    return QObject::eventFilter(watched, event);
}

void Application::finishStart() {
    finishTimer_.stop();
    if (!host_)
        return;
    host_->picture()->removeEventFilter(this);
    preferences().loadHidden();
    startTimers();
}

void Application::loadPictures() {
    // A picture that cannot be loaded leaves the ones after it unloaded too.
    // Only registered here (the file's header read): each is decoded when it
    // is first drawn.
    q::reportFailures(q::site::addImagesToImageList, [&] {
        pictures_.load("about", platform::programFile("Resources/images/about.png"));
        pictures_.load("velmar", platform::programFile("Resources/images/Quorvane.png"));
    });
}

void Application::createWindows(bool onScreen) {
    host_.reset(new HostWindow(store_, pictures_));
    // Shown as always (placed, measured, asked for its position), but kept
    // off the screen: the window is never mapped.
    if (!onScreen)
        host_->setAttribute(Qt::WA_DontShowOnScreen);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        host_->move(screen->geometry().topLeft());
    // Shown now, where nothing is drawn yet: the picture appears once the
    // settings give it its opacity.
    host_->show();
    host_->applyWindowLevel();
    // The overlay is for a widget that stays; its picture is decoded when it
    // is first shown.
    if (onScreen)
        about_.reset(new AboutOverlay(store_, pictures_));
    menu_.reset(new ContextMenu(store_, *host_->picture()));
    placement_.setWindow(host_.get());

    connect(host_->picture(), &PictureWidget::contextMenuRequested, menu_.get(),
            &ContextMenu::popupAt);
    connect(host_.get(), &HostWindow::reloadRequested, this, &Application::reload);
    connect(host_.get(), &HostWindow::closeRequested, this, &Application::quit);
    host_->setPositionSaveBlocker([this] { return preferences_ && preferences_->isShowing(); });

    connect(menu_.get(), &ContextMenu::aboutRequested, this, [this] {
        if (about_)
            about_->showCentred(placement_.screenSize().rect());
    });

    // The preferences window is made when it is first needed: at the first
    // start (shown), or for its hidden load once the widget is on the screen.
    connect(menu_.get(), &ContextMenu::preferencesRequested, this,
            [this] { preferences().showWindow(); });
    connect(menu_.get(), &ContextMenu::helpRequested, this,
            [this] { help().showCentred(placement_); });
    connect(menu_.get(), &ContextMenu::reloadRequested, this, &Application::reload);
    connect(menu_.get(), &ContextMenu::hideRequested, &hideTimer_, &HideTimer::start);
    connect(menu_.get(), &ContextMenu::quitRequested, this, &Application::quit);
}

void Application::applySettings() {
    // One failure (a setting that cannot be read as a number) leaves the
    // later steps undone.
    q::reportFailures(q::site::adjustMainControls, [&] {
        store_.applyDefaults();
        const q::SettingsValues& s = store_.values();
        PictureWidget& picture = *host_->picture();

        picture.setZoom(q::leadingNumber(s.gaugeSize) / 100);
        if (s.scrollWheelDirection == "0")
            picture.setZoomDirection("up");
        else if (s.scrollWheelDirection == "1")
            picture.setZoomDirection("down");
        else
            picture.setZoomDirection(s.scrollWheelDirection);
        if (!picture.isPictureHidden()) {
            picture.setOpacity(q::leadingNumber(s.opacity) / 100);
            picture.requestRepaint();
        }

        menu_->applyFunctionsMarks();
        menu_->applyDevelopmentItem();
        const bool locked = s.preventDragging != "0";
        menu_->setLockMark(locked);
        picture.setLocked(locked);
        applyMainTooltip(picture, s);

        host_->applyTaskbarEntry();
        host_->applyWindowLevel();
        hideTimer_.setLengthFrom(s.hidingTime);
        menu_->setHideMinutes(hideTimer_.minutes());
    });
}

void Application::recordFirstRun() {
    if (store_.values().firstTimeRun == "true")
        store_.set(&q::SettingsValues::firstTimeRun, "false");
}

void Application::startTimers() {
    // Started right after the preferences' position timer, all precise:
    // 2.5 s divides its 10 s and meets the watcher's 6 s every 30 s, so an
    // idle widget wakes on shared ticks.
    placement_.startPolling();
    watcher_.start();
}

HelpWindow& Application::help() {
    if (!help_)
        help_.reset(new HelpWindow(store_));
    return *help_;
}

PreferencesWindow& Application::preferences() {
    if (!preferences_) {
        preferences_.reset(
            new PreferencesWindow(PreferenceContext{store_, placement_, *host_, hideTimer_}));
        connect(preferences_.get(), &PreferencesWindow::aboutRequested, this, [this] {
            if (about_)
                about_->showCentred(placement_.screenSize().rect());
        });
        connect(preferences_.get(), &PreferencesWindow::applySettingsRequested, this,
                &Application::applySettings);
    }
    // A start-up still waiting for the first frame is finished first: what
    // the window is asked next finds it loaded, as after every start.
    if (finishTimer_.isActive())
        finishStart();
    return *preferences_;
}

void Application::reload() {
    tearDown();
    runStartSequence();
}

void Application::quit() {
    // The position keeps its leading blank: it is stored exactly as the
    // number-to-text rule writes a window edge.
    if (host_)
        host_->savePosition();
    tearDown();
    ended_ = true;
    platform::process().exit(0);
}

void Application::tearDown() {
    // Torn down before its first frame (no user can reach the widget then),
    // this start's hidden load is not done: there is nothing to get ready.
    finishTimer_.stop();
    placement_.stopPolling();
    watcher_.stop();
    hideTimer_.timer().stop();
    if (menu_)
        menu_->close();
    // The preferences store their position as they unload.
    if (preferences_)
        preferences_->unload();
    // Each window is hidden now and deleted once control is back in the loop.
    preferences_.reset();
    help_.reset();
    about_.reset();
    menu_.reset();
    placement_.setWindow(nullptr);
    host_.reset();
}
