// The options a Linux user expects of any program (--help, --version, an
// error for an option it does not know), answered at the very start of
// main(): before the display is looked for, so they work with no X server.
// Every other command line is left to Application ("unhide" exactly is the
// request to a running widget; anything else starts one).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLineAnswer {
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;
};

// The answer to the arguments after the program's name, or nothing when
// they hold no option and the program should go on. The options are read in
// order up to "--"; a lone "-" is a word, not an option.
std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& arguments);

// answerCommandLine for main()'s arguments: prints the answer and gives the
// exit status, or nothing when the program should go on.
std::optional<int> handleCommandLineOptions(int argc, char** argv);
