// The hidden window that owns the three background timers, and hiding.
#pragma once

#include <QObject>
#include <QTimer>

class frmTimer : public QObject {
    Q_OBJECT
public:
    // The timers are created stopped, each with its period and tick handler.
    frmTimer();
    ~frmTimer() override;

    // Stops all three timers (unloading).
    void unload();

    static constexpr int kSettingsInterval = 6000;
    static constexpr int kRotationInterval = 2500;
    static constexpr int kRevealInterval = 5000;

    QTimer settingsTimer;     // 6000 ms: the unhide request (settingsTimer_Timer)
    QTimer rotationTimer;     // 2500 ms: the screen-size poll (rotationTimer_Timer)
    QTimer revealWidgetTimer; // 5000 ms: the end of a hide (revealWidgetTimer_Timer)
};

// Starts the rotation poll and then the settings watcher.
void configureTimers();
// hideMinutes from hidingTime.
void setHidingTime();
// Starts a hide: the widget hidden, the reveal timer running, widgetHidden "1"
// written. The menu's Hide Widget and the preferences' checkbox call it.
void startHide();
// The reveal tick.
void revealWidgetTimer_Timer();
