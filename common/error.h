// The standard error report of every procedure, in plain C++.
//
// Each procedure has its own error handler. On an unexpected error it shows one
// modal box ("Error N (description) in procedure P of Kind Module") and then
// either leaves the procedure or goes on with the next statement. Core code
// cannot show a box itself, so the GUI installs a sink at start-up; until then
// reports go to standard error.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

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
inline AppError objectNotSet() {
    return AppError(91, "Object variable or With block variable not set");
}
} // namespace err

enum class ModuleKind { Module, Form, ClassModule };

struct ErrorSite {
    const char* procedure;
    ModuleKind kind;
    const char* module;
};

// "Error 6 (Overflow) in procedure mainScreen of Module Module2"
std::string standardErrorText(int number, const std::string& description, const ErrorSite& site);

// Where reports go; the GUI points this at the message-box service.
using ErrorSink = std::function<void(const std::string& text)>;
void setErrorSink(ErrorSink sink);

// Reports the exception being handled (call only inside a catch block).
void reportCurrentError(const ErrorSite& site) noexcept;

// The idiom every procedure uses, in one line per block:
//   const ErrorHandler onError{"mainScreen", ModuleKind::Module, "Module2"};
//   onError([&] { ...whole body... });          // leave the procedure on error
//   onError([&] { step1(); }); onError([&] { step2(); });   // go on with the next
// Returns false when the block failed (after the box was shown).
class ErrorHandler {
public:
    constexpr ErrorHandler(const char* procedure, ModuleKind kind, const char* module)
        : site_{procedure, kind, module} {}

    template <class F> bool operator()(F&& block) const noexcept {
        try {
            std::forward<F>(block)();
            return true;
        } catch (...) {
            reportCurrentError(site_);
            return false;
        }
    }

    const ErrorSite& site() const { return site_; }

private:
    ErrorSite site_;
};

} // namespace q
