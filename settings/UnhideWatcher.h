// The poll for the one outside request the running widget honours: a second
// process started with the command line "unhide" leaves unhide=true in the
// settings file, and the widget shows itself again.
#pragma once

#include <QObject>
#include <QTimer>

class SettingsStore;

class UnhideWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kInterval = 6000;

    explicit UnhideWatcher(SettingsStore& store, QObject* parent = nullptr);

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    QTimer& timer() { return timer_; }

    // One look at the file: a request (exactly "true") is announced and then
    // taken out of the file; anything else is left as it is.
    void check();

signals:
    void unhideRequested();

private:
    SettingsStore& store_;
    QTimer timer_;
};
