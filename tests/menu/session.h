// A running widget for menu and lifecycle tests: a program folder of its own
// with the run-time files (each can be taken away), a private settings file,
// the recording doubles, and the real start-up driver run as a reload runs it.
#pragma once

#include "tests/support/recording.h"

#include <QTemporaryDir>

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
    // given) and runs the start-up driver inside the "running" loop.
    void start(const std::string& lines = {});
    // Tears everything down as a reload does and deletes what was left to delete.
    void stop();

    // The value of key in the settings file now (not in memory).
    std::string inFile(const std::string& key) const;

    TempConfig config;
    ProgramFolder program;
    Doubles doubles;

private:
    bool started_ = false;
};

// Runs the deletions that the windows left for the event loop.
void flushDeletes();

} // namespace testing
