#include "app/Application.h"
#include "platform/Services.h"
#include "platform/Session.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv) {
    platform::prepareDisplayConnection();
    platform::releaseLargeBlocksPromptly();
    QApplication qtApplication(argc, argv);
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
    Application application(commandLine);
    if (!application.start())
        return 0;
    return QApplication::exec();
}
