// A running widget for every widget-level test: a program folder of its own
// with the run-time files (each can be taken away), a private settings file,
// the recording doubles, and the real Application started on them (without
// entering the event loop: Qt Test's own loop runs the events).
#pragma once

#include "app/Application.h"
#include "tests/support/recording.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <memory>
#include <string>

namespace testing {

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    std::string path() const;
    std::string file(const std::string& relative) const;
    // Takes a run-time file (or folder) away.
    void remove(const std::string& relative) const;

private:
    QTemporaryDir dir_;
};

class Session {
public:
    Session();
    ~Session();

    // Writes the settings file (section header added; firstTimeRun=false unless
    // given) and starts the program with the given command line.
    Application& start(const std::string& lines = {}, const std::string& commandLine = {});
    // Starts the program on the settings file as it is.
    Application& startOnFile(const std::string& commandLine = {});
    // Ends the program without ending the process, and deletes what its
    // windows left to delete.
    void stop();

    Application& app() { return *app_; }
    // The windows of the current start.
    HostWindow& host();
    PictureWidget& picture();
    ContextMenu& menu();

    // The value of key in the settings file now (not in memory).
    std::string inFile(const std::string& key) const;

    TempConfig config;
    ProgramFolder program;
    Doubles doubles;

private:
    std::unique_ptr<Application> app_;
};

// Runs the deletions that the windows left for the event loop.
void flushDeletes();

// Waits for the menu to pop up and then does what `act` says with it; a
// watchdog closes whatever is still open, so a broken menu fails the test
// instead of hanging it.
class PopupDriver : public QObject {
public:
    explicit PopupDriver(std::function<void(QMenu*)> act) : act_(std::move(act)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || done_)
                return;
            done_ = true;
            poll_.stop();
            act_(menu);
        });
        connect(&watchdog_, &QTimer::timeout, this, [this] {
            poll_.stop();
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        poll_.start(10);
        watchdog_.setSingleShot(true);
        watchdog_.start(5000);
    }
    bool done() const { return done_; }

private:
    std::function<void(QMenu*)> act_;
    QTimer poll_;
    QTimer watchdog_;
    bool done_ = false;
};

} // namespace testing
