/*
 * Builds the standard error text and hands it to the installed sink, or to standard error while
 * none is set. reportCurrentError rethrows the exception in flight, turns its type into a number
 * and description, formats them with the site, and swallows any failure of its own so it can stay
 * noexcept.
 */
#include "core/Errors.h"

#include <iostream>
#include <new>

namespace q {

namespace {
ErrorSink& sink() {
    // A function-local static that stays empty until setErrorSink fills it, so reports made before
    // then go to standard error.
    static ErrorSink s;
    return s;
}

const char* kindName(ModuleKind k) {
    switch (k) {
    case ModuleKind::Module:
        return "Module";
    case ModuleKind::Form:
        return "Form";
    case ModuleKind::ClassModule:
        return "Class Module";
    }
    return "Module";
}
} // namespace

std::string standardErrorText(int number, const std::string& description, const ErrorSite& site) {
    std::string text = "Error " + std::to_string(number) + " (" + description + ") in procedure " +
                       site.procedure + " of " + kindName(site.kind) + " " + site.module;
    if (site.line >= 0)
        text += " on line " + std::to_string(site.line);
    return text;
}

void setErrorSink(ErrorSink s) {
    sink() = std::move(s);
}

void reportCurrentError(const ErrorSite& site) noexcept {
    int number = 51;
    std::string description = "Internal error";
    try {
        // Rethrowing sorts the exception by type. AppError and out_of_range must come before
        // std::exception, which they derive from, and a type matching none keeps 51.
        throw;
    } catch (const AppError& e) {
        number = e.number;
        description = e.what();
    } catch (const std::bad_alloc&) {
        number = 7;
        description = "Out of memory";
    } catch (const std::overflow_error&) {
        number = 6;
        description = "Overflow";
    } catch (const std::out_of_range& e) {
        number = 9;
        description = std::string("Subscript out of range: ") + e.what();
    } catch (const std::exception& e) {
        number = 5;
        description = e.what();
    } catch (...) {
    }
    try {
        const std::string text = standardErrorText(number, description, site);
        if (sink())
            sink()(text);
        else
            std::cerr << text << '\n';
    } catch (...) {
        // A failing report must not turn one error into a crash.
    }
}

} // namespace q
