/*
 * Records every request the program makes of the platform services and answers from queues the
 * test fills in beforehand. Each double appends the call's arguments to a vector for the test to
 * read back and, where the service returns something, pops its answer deque or falls back to a
 * fixed answer. installDoubles plugs one of each into platform::services() and sends error reports
 * to the message-box double. TempConfig points the configuration and home folders at a temporary
 * folder and reads and writes the settings file there.
 */
#include "tests/support/recording.h"

#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing {

platform::Answer RecordingMessageBox::show(const std::string& text, platform::Buttons buttons,
                                           platform::Icon icon, const std::string& title) {
    // The box is recorded before any answer is chosen, so a box answered from the queue is still
    // listed in shown.
    shown.push_back({text, buttons, icon, title});
    if (!answers.empty()) {
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    // With an empty queue the box answers like a cancelling user: Buttons::YesNo yields
    // Answer::No, and any other set of buttons yields Answer::Ok.
    return buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Ok;
}

bool RecordingShell::open(const std::string& target, const std::string& workingFolder) {
    calls.push_back({ShellCall::Open, target, workingFolder});
    return result;
}

bool RecordingShell::run(const std::string& command, const std::string& workingFolder) {
    calls.push_back({ShellCall::Run, command, workingFolder});
    return result;
}

std::string RecordingFileDialog::askOpenFile(const std::string& title,
                                             const std::string& startFolder,
                                             const std::vector<std::string>& filters,
                                             int selectedFilter) {
    calls.push_back({title, startFolder, filters, selectedFilter});
    if (answers.empty())
        return {};
    std::string chosen = answers.front();
    answers.pop_front();
    return chosen;
}

bool RecordingFileDialog::askFont(const platform::FontChoice& initial,
                                  platform::FontChoice& chosen) {
    fontCalls.push_back(initial);
    if (fontAnswers.empty())
        return false;
    const platform::FontChoice answer = fontAnswers.front();
    fontAnswers.pop_front();
    // A queued answer with an empty family counts as a cancel: it is still used up, and chosen
    // keeps what the caller put in it.
    if (answer.family.empty())
        return false;
    chosen = answer;
    return true;
}

Doubles installDoubles() {
    Doubles d{std::make_shared<RecordingMessageBox>(), std::make_shared<RecordingShell>(),
              std::make_shared<RecordingSound>(),      std::make_shared<RecordingAutostart>(),
              std::make_shared<RecordingProcess>(),    std::make_shared<RecordingFileDialog>()};
    auto& s = platform::services();
    s.messageBox = d.messageBox;
    s.shell = d.shell;
    s.sound = d.sound;
    s.autostart = d.autostart;
    s.process = d.process;
    s.fileDialog = d.fileDialog;
    auto box = d.messageBox;
    // The sink captures its own shared pointer to the box, and shows every error text with an OK
    // button, no icon and an empty title.
    q::setErrorSink([box](const std::string& text) {
        box->show(text, platform::Buttons::Ok, platform::Icon::None, {});
    });
    return d;
}

TempConfig::TempConfig() {
    QTemporaryDir dir(QDir::tempPath() + "/quorvane-test-XXXXXX");
    // Without this the folder would be deleted when dir goes out of scope at the end of the
    // constructor; the destructor removes it instead.
    dir.setAutoRemove(false);
    root_ = dir.path().toStdString();
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    setenv("HOME", root_.c_str(), 1);
}

TempConfig::~TempConfig() {
    QDir(QString::fromStdString(root_)).removeRecursively();
}

void TempConfig::writeSettings(const std::string& text) const {
    QDir().mkpath(QString::fromStdString(root_ + "/Quorvane"));
    // Binary mode and truncation leave the file holding exactly text, with no newline translation
    // and nothing left over from an earlier, longer file.
    std::ofstream out(settingsFile(), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string TempConfig::readSettings() const {
    std::ifstream in(settingsFile(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace testing
