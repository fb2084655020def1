// The poll for the one outside request the running widget honours: a second
// process started with the command line "unhide" leaves unhide=true in the
// settings file, and the widget shows itself again.
#pragma once

#include "platform/FileStamp.h"

#include <QObject>
#include <QTimer>

#include <string>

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
    // taken out of the file; anything else is left as it is. A file that has
    // not changed since the last look (same stamp, same path) is not read
    // again: the file can be large, and the poll runs for as long as the
    // widget does.
    void check();

    // How many looks have read the file, so the skipping can be seen.
    int fileReads() const { return fileReads_; }

signals:
    void unhideRequested();

private:
    SettingsStore& store_;
    QTimer timer_;
    std::string lastPath_;
    platform::FileStamp lastStamp_;
    bool looked_ = false;
    int fileReads_ = 0;
};
