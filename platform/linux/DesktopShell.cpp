#include "platform/linux/DesktopShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {
QUrl urlFor(const std::string& target) {
    const QString t = QString::fromStdString(target);
    const QUrl url(t);
    if (url.isValid() && url.scheme().size() > 1)
        return url; // a web address or other URL
    return QUrl::fromLocalFile(t);
}
} // namespace

bool DesktopShell::open(const std::string& target, const std::string&) {
    if (target.empty())
        return false;
    return QDesktopServices::openUrl(urlFor(target));
}

bool DesktopShell::run(const std::string& command, const std::string& workingFolder) {
    // The whole text names one program or document; nothing is split off
    // and no shell ever sees it.
    const QString path = QString::fromStdString(command);
    const QString folder = QString::fromStdString(workingFolder);
    if (path.isEmpty())
        return false;
    // A relative name counts from the working folder, as it would for
    // the program started there.
    const QFileInfo info(QDir(folder), path);
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), {}, folder);
    if (info.exists())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    // A bare program name is looked up on PATH, as a launcher would.
    if (!path.contains('/')) {
        const QString program = QStandardPaths::findExecutable(path);
        if (!program.isEmpty())
            return QProcess::startDetached(program, {}, folder);
    }
    // An address (https:, mailto:, ...) goes to its application; a name
    // that matches nothing opens nothing.
    const QUrl url(path);
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    return false;
}

bool DesktopShell::hasApplicationFor(const std::string& document) {
    // The desktop's opener knows only what xdg-mime knows; without it (or
    // without an answer in time) nothing can be said to handle the file.
    const QString mime = QMimeDatabase().mimeTypeForFile(QString::fromStdString(document)).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mime});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace platform
