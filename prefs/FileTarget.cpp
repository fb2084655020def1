/*
 * Works out the folder an open-file dialog starts in from the path a box holds, then opens the
 * platform's dialog there, offering text files or any file.
 */
#include "prefs/FileTarget.h"

#include "core/Helpers.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QString>

std::string fileTargetStartFolder(const std::string& currentPath) {
    if (currentPath.empty())
        return {};
    const QFileInfo info(QString::fromStdString(currentPath));
    if (info.exists() && !info.isDir())
        return q::folderOfPath(currentPath);
    if (info.isDir())
        return currentPath;
    // Reached only by a non-empty path that is neither an existing file nor a folder, such as a
    // file deleted since it was chosen.
    return platform::programFolder();
}

std::string selectFileTarget(const std::string& currentPath) {
    return platform::fileDialog().askOpenFile("Select a File Target",
                                              fileTargetStartFolder(currentPath),
                                              {"Text Files (*.txt)", "All Files (*)"}, 1);
}
