// Recording doubles of the platform services, for tests: nothing leaves the
// process; what the program asked for is kept to be read back.
#pragma once

#include "platform/Services.h"

#include <deque>
#include <string>
#include <vector>

namespace testing {

struct ShownBox {
    std::string text;
    platform::Buttons buttons;
    platform::Icon icon;
    std::string title; // as passed: empty means the program's title
};

class RecordingMessageBox : public platform::MessageBoxService {
public:
    platform::Answer show(const std::string& text, platform::Buttons buttons, platform::Icon icon,
                          const std::string& title) override;
    // Answers given in turn; when none is queued a Yes/No box answers No and
    // an OK box answers Ok.
    std::deque<platform::Answer> answers;
    std::vector<ShownBox> shown;
};

struct ShellCall {
    enum Kind { Open, Run } kind;
    std::string target;
    std::string workingFolder;
};

class RecordingShell : public platform::ShellService {
public:
    bool open(const std::string& target, const std::string& workingFolder) override;
    bool run(const std::string& command, const std::string& workingFolder) override;
    bool result = true; // what every call reports
    std::vector<ShellCall> calls;
};

class RecordingSound : public platform::SoundService {
public:
    void play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

class RecordingAutostart : public platform::AutostartService {
public:
    void set(const std::string& name, const std::string& command) override {
        entries.emplace_back(name, command);
    }
    std::vector<std::pair<std::string, std::string>> entries;
};

class RecordingProcess : public platform::ProcessService {
public:
    void exit(int code) override { exits.push_back(code); }
    std::vector<int> exits;
};

struct FileDialogCall {
    std::string title;
    std::string startFolder;
    std::vector<std::string> filters;
    int selectedFilter;
};

class RecordingFileDialog : public platform::FileDialogService {
public:
    std::string askOpenFile(const std::string& title, const std::string& startFolder,
                            const std::vector<std::string>& filters, int selectedFilter) override;
    bool askFont(const platform::FontChoice& initial, platform::FontChoice& chosen) override;
    // Paths chosen in turn; empty text, or none queued, is a cancel.
    std::deque<std::string> answers;
    std::vector<FileDialogCall> calls;
    // Fonts chosen in turn; an empty family, or none queued, is a cancel.
    std::deque<platform::FontChoice> fontAnswers;
    // The fonts each font dialog opened on.
    std::vector<platform::FontChoice> fontCalls;
};

// Installs fresh doubles for every service and routes error reports to the
// message-box double; returns them for inspection.
struct Doubles {
    std::shared_ptr<RecordingMessageBox> messageBox;
    std::shared_ptr<RecordingShell> shell;
    std::shared_ptr<RecordingSound> sound;
    std::shared_ptr<RecordingAutostart> autostart;
    std::shared_ptr<RecordingProcess> process;
    std::shared_ptr<RecordingFileDialog> fileDialog;
};
Doubles installDoubles();

// A private settings folder for one test: sets XDG_CONFIG_HOME and HOME to a
// fresh temporary folder and returns the path settings.ini will have there.
class TempConfig {
public:
    TempConfig();
    ~TempConfig();
    std::string root() const { return root_; }
    std::string settingsFile() const { return root_ + "/Quorvane/settings.ini"; }
    // Writes the settings file with the given text (creating the folder).
    void writeSettings(const std::string& text) const;
    // The settings file's bytes now (empty when missing).
    std::string readSettings() const;

private:
    std::string root_;
};

} // namespace testing
