/*
 * Answers the standard options before anything needs a display. answerCommandLine turns the
 * arguments into an exit status and the texts for standard output and standard error.
 * handleCommandLineOptions builds those arguments from main's argv, prints both texts and returns
 * the status. The first option met decides the whole answer, and later arguments are not looked
 * at; a command line with no option returns nothing, and the program goes on.
 */
#include "app/CommandLineOptions.h"

#include "platform/SettingsLocation.h"

#include <cstdio>

namespace {

const char* const synopsis = "Usage: quorvane [unhide]\n"
                             "       quorvane --help | --version\n";

// Where this user's settings file is, read the way the program finds it.
std::string settingsFileLine() {
    const std::string folder = platform::configFolder();
    // An empty folder means none was found, and the line says so instead of printing a bare file
    // name.
    if (folder.empty())
        return "Settings file: none (no home folder was found)\n";
    return "Settings file: " + folder + "/Quorvane/settings.ini\n";
}

std::string helpText() {
    return std::string(synopsis) +
           "\n"
           "Shows the Quorvane widget: one picture on the desktop that you drag,\n"
           "resize with Ctrl+wheel and command from its right-click menu.\n"
           "\n"
           "Commands:\n"
           "  (none)         start the widget\n"
           "  unhide         ask the widget that is running to show itself again\n"
           "                 (it does within six seconds) and end; the command line\n"
           "                 must be exactly this word\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "\n" +
           settingsFileLine() +
           "  ($XDG_CONFIG_HOME/Quorvane/settings.ini, or ~/.config/Quorvane/settings.ini\n"
           "  when XDG_CONFIG_HOME is unset; every key is described in quorvane(1))\n";
}

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // Everything after "--" is a word, so "-- --help" starts the program instead of printing
        // the help.
        if (argument == "--")
            break;
        // Words are skipped: "unhide", the lone "-" and the empty string all pass this test and
        // never reach the option checks.
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        if (argument == "--help" || argument == "-h")
            return CommandLineAnswer{0, helpText(), {}};
        // QUORVANE_VERSION_TEXT is joined to its neighbours by adjacency, so it must expand to a
        // string literal.
        if (argument == "--version")
            return CommandLineAnswer{0, "quorvane " QUORVANE_VERSION_TEXT "\n", {}};
        // Exit status 2 is the shells' and the tools' sign of a wrong usage.
        return CommandLineAnswer{2,
                                 {},
                                 "quorvane: unknown option '" + argument + "'\n" + synopsis +
                                     "Run 'quorvane --help' for more.\n"};
    }
    return std::nullopt;
}

std::optional<int> handleCommandLineOptions(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    const std::optional<CommandLineAnswer> answer = answerCommandLine(arguments);
    if (!answer)
        return std::nullopt;
    std::fputs(answer->standardOutput.c_str(), stdout);
    std::fputs(answer->standardError.c_str(), stderr);
    std::fflush(stdout);
    return answer->exitStatus;
}
