#include "app/Application.h"
#include "app/CommandLineOptions.h"
#include "platform/Services.h"
#include "platform/Session.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // --help, --version and unknown options, answered with no display needed.
    if (const std::optional<int> status = handleCommandLineOptions(argc, argv))
        return *status;
    platform::prepareDisplayConnection();
    // One line and a plain failure instead of Qt's abort.
    if (const std::string problem = platform::displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "quorvane: %s\n", problem.c_str());
        return 1;
    }
    platform::releaseLargeBlocksPromptly();

    // The whole command line is the program's: Qt gets the program's name
    // alone, so it takes none of its own options (-qwindowtitle, -platform,
    // -display, ...) out of it and reads its settings from the environment.
    char fallbackName[] = "quorvane";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication qtApplication(qtArgc, qtArgv);
    // The widget's windows come and go during a reload; only Close ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("Quorvane");
    platform::installRealServices();
    platform::installErrorReporting();

    // The arguments after the program's name, as given.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    Application application(commandLine);
    // The picture first: what the first frame does not need waits for it.
    if (!application.start(true))
        return 0;
    return QApplication::exec();
}
