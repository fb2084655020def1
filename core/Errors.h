// The standard error report of every procedure, in plain C++.
//
// A failure that can really happen (a setting that cannot be converted, a file
// that cannot be read or created, a picture that will not load) is shown in one
// modal box, "Error N (description) in procedure P of Kind Module", naming the
// procedure where it happened as the user knows it (see ErrorSites.h). Core
// code cannot show a box itself, so the GUI installs a sink at start-up; until
// then reports go to standard error.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace q {

// An error with a number of its own, as the program reports it to the user.
struct AppError : std::runtime_error {
    AppError(int number, const std::string& description)
        : std::runtime_error(description), number(number) {}
    int number;
};

// Common error numbers, so the same fault reads the same everywhere.
namespace err {
inline AppError overflow() {
    return AppError(6, "Overflow");
}
inline AppError fileNotFound() {
    return AppError(53, "File not found");
}
inline AppError pathNotFound() {
    return AppError(76, "Path not found");
}
inline AppError permissionDenied() {
    return AppError(70, "Permission denied");
}
} // namespace err

enum class ModuleKind { Module, Form, ClassModule };

struct ErrorSite {
    const char* procedure;
    ModuleKind kind;
    const char* module;
    // The line the report names, for the procedures whose reports always
    // named one ("... on line 0"); -1 names none.
    int line = -1;
};

// "Error 6 (Overflow) in procedure mainScreen of Module Module2", and with a
// line "... of Form velmarPrefs on line 0"
std::string standardErrorText(int number, const std::string& description, const ErrorSite& site);

// Where reports go; the GUI points this at the message-box service.
using ErrorSink = std::function<void(const std::string& text)>;
void setErrorSink(ErrorSink sink);

// Reports the exception being handled (call only inside a catch block).
void reportCurrentError(const ErrorSite& site) noexcept;

// Runs block; an exception escaping it is shown as the standard error box
// naming site, and the rest of the block is skipped. Wrap the statements a
// failure should end together; a procedure that goes on after a failure has
// one such block per step that can fail. Returns false when the block failed.
template <class F> bool reportFailures(const ErrorSite& site, F&& block) noexcept {
    try {
        std::forward<F>(block)();
        return true;
    } catch (...) {
        reportCurrentError(site);
        return false;
    }
}

} // namespace q
