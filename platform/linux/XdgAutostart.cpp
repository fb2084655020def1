#include "platform/linux/XdgAutostart.h"

#include "core/Errors.h"
#include "platform/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

namespace {

q::AppError accessError(const QString& what) {
    return q::AppError(75, "Path/File access error: " + what.toStdString());
}

// The program path inside the command: the quotes of the Run value's form
// belong to Windows' command line, not to the path.
QString programPath(const std::string& command) {
    QString path = QString::fromStdString(command).trimmed();
    if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
        path = path.mid(1, path.size() - 2);
    return path;
}

} // namespace

QString XdgAutostart::execArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted = '"' + quoted + '"';
    // The key's value is a desktop-entry string, unescaped before the Exec
    // quoting is read: every backslash is written twice.
    QString value;
    for (const QChar c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\t')
            value += "\\t";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

void XdgAutostart::set(const std::string& name, const std::string& command) {
    const std::string base = configFolder();
    if (base.empty())
        throw accessError("no home folder for the autostart entry");
    const QString folder = QString::fromStdString(base) + "/autostart";
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw accessError("cannot create " + folder);

    // A hidden entry still names a program: the desktop tools reject an
    // application entry without Exec.
    const bool enabled = !command.empty();
    const QString program =
        enabled ? programPath(command) : QCoreApplication::applicationFilePath();
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Quorvane\n"
                                   "Comment=Brass-and-glass desktop widget\n");
    entry += "Exec=" + execArgument(program) + '\n';
    entry += QStringLiteral("Icon=quorvane\nTerminal=false\n");
    if (enabled)
        entry += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    else
        entry += QStringLiteral("Hidden=true\nX-GNOME-Autostart-enabled=false\n");

    // Written beside the old entry and renamed over it: a session starting
    // meanwhile reads the old entry or the new one, never half of one.
    const QString path = folder + '/' + QString::fromStdString(name) + ".desktop";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw accessError("cannot write " + path);
    file.write(entry.toUtf8());
    if (!file.commit())
        throw accessError("cannot write " + path);
}

} // namespace platform
