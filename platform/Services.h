// Everything the program does to the outside world goes through one small
// interface each, so tests can install a recording double instead of the real
// thing. The real implementations live in platform/<os>/ and are chosen by CMake.
#pragma once

#include "platform/FileDialogService.h"

#include <memory>
#include <string>

namespace platform {

// ---- Modal message boxes -------------------------------------------------
enum class Buttons { Ok, YesNo };
enum class Icon { None, Exclamation, Information, Critical, Question };
enum class Answer { Ok, Yes, No };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows a modal box and returns the user's answer. An empty title means the
    // program's title, "Quorvane".
    virtual Answer show(const std::string& text, Buttons buttons, Icon icon,
                        const std::string& title = {}) = 0;
};

// ---- Shell: pages, folders, files, commands --------------------------------
class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a web address, folder or document with the desktop's associated
    // application. Returns false when nothing could be started.
    virtual bool open(const std::string& target, const std::string& workingFolder = {}) = 0;
    // The double-click command: the whole text names one program or document,
    // never passed through a shell. An executable file is started detached with
    // no arguments in workingFolder; anything else is opened like open().
    virtual bool run(const std::string& command, const std::string& workingFolder) = 0;
    // Whether the desktop has an application for this kind of document, so a
    // caller can offer another form of it (the help file) instead of failing.
    virtual bool hasApplicationFor(const std::string& /*document*/) { return true; }
};

// ---- Sound ---------------------------------------------------------------
class SoundService {
public:
    virtual ~SoundService() = default;
    // Starts playing a WAV file and returns at once. Never blocks or fails
    // loudly, also without an audio device.
    virtual void play(const std::string& path) = 0;
};

// ---- Autostart entry -----------------------------------------------------
class AutostartService {
public:
    virtual ~AutostartService() = default;
    // Stores the entry that starts the program with the desktop session,
    // under name. The command is the program's path, bare or in plain double
    // quotes (the form of the Windows Run value: "<folder>/quorvane"); the
    // implementation quotes it as its platform requires. An empty command
    // keeps the entry but disables it (on Linux: the XDG autostart file
    // $XDG_CONFIG_HOME/autostart/<name>.desktop with Hidden=true). Throws
    // q::AppError 75 when the entry cannot be written.
    virtual void set(const std::string& name, const std::string& command) = 0;
};

// ---- Ending the process --------------------------------------------------
class ProcessService {
public:
    virtual ~ProcessService() = default;
    // Ends the process at once; no further handler runs. (A test double
    // records the request and returns.)
    virtual void exit(int code) = 0;
};

struct Services {
    std::shared_ptr<MessageBoxService> messageBox;
    std::shared_ptr<ShellService> shell;
    std::shared_ptr<SoundService> sound;
    std::shared_ptr<AutostartService> autostart;
    std::shared_ptr<ProcessService> process;
    std::shared_ptr<FileDialogService> fileDialog;
};

// The services in use; the real ones unless a test installed others.
Services& services();

// Installs the real implementations of this operating system.
void installRealServices();

inline MessageBoxService& messageBox() {
    return *services().messageBox;
}
inline ShellService& shell() {
    return *services().shell;
}
inline SoundService& sound() {
    return *services().sound;
}
inline AutostartService& autostart() {
    return *services().autostart;
}
inline ProcessService& process() {
    return *services().process;
}
inline FileDialogService& fileDialog() {
    return *services().fileDialog;
}

// The folder of the running executable (symlinks resolved), without a trailing
// separator: where Resources/ and help/ are looked for.
std::string programFolder();
// Tests and benchmarks put the run-time files they need in a folder of their
// own and point the program there; an empty text restores the real folder.
void setProgramFolder(const std::string& folder);

// A file below the program's folder, the relative path matched without regard
// to letter case per component ("Resources/images/x.png" finds
// "resources/Images/x.png"). Returns the existing path, or the plain joined
// path when nothing matches.
std::string programFile(const std::string& relativePath);

} // namespace platform
