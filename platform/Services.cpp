/*
 * Keeps the shared Services table and the program folder, which a test can override, in
 * function-local statics, and finds files below that folder without regard to letter case.
 */
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

Services& services() {
    static Services s;
    return s;
}

namespace {
std::string& programFolderOverride() {
    static std::string folder;
    return folder;
}
} // namespace

void setProgramFolder(const std::string& folder) {
    programFolderOverride() = folder;
}

std::string programFolder() {
    // An empty override means none, which is how setProgramFolder("") returns to the real folder.
    if (!programFolderOverride().empty())
        return programFolderOverride();
    // applicationDirPath follows /proc/self/exe, so symlinks are resolved.
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return QDir::cleanPath(dir).toStdString();
}

std::string programFile(const std::string& relativePath) {
    QDir dir(QString::fromStdString(programFolder()));
    // Either separator, as the program's own paths are written with both.
    const QStringList parts = QString::fromStdString(relativePath)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = dir.path();
    bool found = true;
    // Walks one component at a time: the exact name first, then a listing for a case-insensitive
    // match (the first in listing order when several differ only in case); after the first miss
    // nothing is listed again and the rest is joined as given. Example: "Resources/images/x.png"
    // over "resources/Images/x.png" matches "resources", then "Images", then "x.png".
    for (const QString& part : parts) {
        QString match;
        if (found) {
            const QDir here(path);
            if (QFileInfo::exists(here.filePath(part))) {
                match = part;
            } else {
                const QStringList entries = here.entryList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
                for (const QString& e : entries)
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        match = e;
                        break;
                    }
            }
        }
        if (match.isEmpty()) {
            found = false;
            match = part;
        }
        path += '/' + match;
    }
    return path.toStdString();
}

} // namespace platform
