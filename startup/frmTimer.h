// The hidden window that owns the three background timers, and hiding.
#pragma once

#include <QObject>

class QTimer;

class frmTimer : public QObject {
    Q_OBJECT
public:
    frmTimer();
    ~frmTimer() override;
};

// Starts the rotation poll and the settings watcher.
void configureTimers();
// hideMinutes from hidingTime.
void setHidingTime();
