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
// A local document goes to the desktop's opener (xdg-open, which Qt would
// choose too) started in the working folder, as the double-click command is,
// so whatever it starts counts from there as well. Without xdg-open, or
// without a folder to start it in, Qt's own choice of opener.
bool openDocument(const QString& absolutePath, const QString& workingFolder) {
    const QUrl url = QUrl::fromLocalFile(absolutePath);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || workingFolder.isEmpty() || !QFileInfo(workingFolder).isDir())
        return QDesktopServices::openUrl(url);
    return QProcess::startDetached(opener, {QString::fromUtf8(url.toEncoded())}, workingFolder);
}
} // namespace

bool DesktopShell::open(const std::string& target, const std::string& workingFolder) {
    if (target.empty())
        return false;
    const QString text = QString::fromStdString(target);
    const QString folder = QString::fromStdString(workingFolder);
    const QUrl url(text);
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url); // a web address or other URL
    // A relative path counts from the working folder, as the double-click
    // command's does, not from wherever the program was started.
    const QFileInfo info(QDir(folder), text);
    return openDocument(info.absoluteFilePath(), folder);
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
        return openDocument(info.absoluteFilePath(), folder);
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
