#include "platform/services.h"
#include "platform/session.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv) {
    platform::prepareDisplayConnection();
    platform::releaseLargeBlocksPromptly();
    QApplication app(argc, argv);
    // The widget's windows come and go during a reload; only Close ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("Quorvane");
    platform::installRealServices();
    platform::installErrorReporting();

    // The command line as the program sees it: the arguments after its name,
    // Qt's own options already taken out.
    std::string commandLine;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += args[i].toLocal8Bit().toStdString();
    }
    const int code = Main(commandLine);
    // The loop only ends early (the session quitting the application): the
    // windows go before the application object they belong to.
    unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
