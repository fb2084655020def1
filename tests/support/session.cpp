/*
 * Builds the surroundings a widget-level test runs in and starts the real Application on them.
 * ProgramFolder fills a temporary folder with the run-time sounds, pictures and help files and
 * registers it as the program folder. Session holds a TempConfig, that ProgramFolder and the
 * installed doubles; it writes the settings file, creates and starts an Application, and tears it
 * down again, flushing the deferred deletions its windows posted.
 */
#include "tests/support/session.h"

#include "menu/ContextMenu.h"
#include "settings/IniFile.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace testing {

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A file that cannot be opened is skipped without any report.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void writePicture(const QString& path, QSize size, QColor colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    image.save(path);
}
} // namespace

ProgramFolder::ProgramFolder() : dir_(QDir::tempPath() + "/quorvane-program-XXXXXX") {
    const QString root = dir_.path();
    // Each sound file gets the same short fixed bytes.
    for (const char* sound : {"lock.wav", "ting.wav", "till.wav"})
        writeFile(root + "/Resources/sounds/" + sound, "RIFF....WAVE");
    // The about picture is 350 by 675, the size the about window is expected to take.
    writePicture(root + "/Resources/images/about.png", QSize(350, 675), Qt::white);
    writePicture(root + "/Resources/images/Quorvane.png", QSize(114, 114), QColor(180, 140, 60));
    writePicture(root + "/Resources/images/help.png", QSize(679, 518), QColor(40, 60, 90));
    writeFile(root + "/help/Help.chm", "ITSF");
    writeFile(root + "/help/html/index.html", "<html><body>help</body></html>");
    platform::setProgramFolder(root.toStdString());
}

ProgramFolder::~ProgramFolder() {
    // Clears the registered program folder before dir_ removes the folder itself on destruction.
    platform::setProgramFolder({});
}

std::string ProgramFolder::path() const {
    return dir_.path().toStdString();
}

std::string ProgramFolder::file(const std::string& relative) const {
    return path() + "/" + relative;
}

void ProgramFolder::remove(const std::string& relative) const {
    const QString p = QString::fromStdString(file(relative));
    if (QFileInfo(p).isDir())
        QDir(p).removeRecursively();
    else
        QFile::remove(p);
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The doubles are installed as the Session is built, before any Application exists, so every
// service call of a start is recorded.
Session::Session() : doubles(installDoubles()) {}

Session::~Session() {
    stop();
}

Application& Session::start(const std::string& lines, const std::string& commandLine) {
    std::string text = "[Software\\Quorvane]\n";
    // Lines that set firstTimeRun themselves keep their own value; otherwise false is written
    // right after the section header.
    if (lines.find("firstTimeRun=") == std::string::npos)
        text += "firstTimeRun=false\n";
    text += lines;
    config.writeSettings(text);
    return startOnFile(commandLine);
}

Application& Session::startOnFile(const std::string& commandLine) {
    // An Application already running is torn down first, so a second start never overlaps the
    // first.
    stop();
    app_ = std::make_unique<Application>(commandLine);
    app_->start();
    return *app_;
}

void Session::stop() {
    app_.reset();
    // Deleting the Application alone leaves objects scheduled for deferred deletion; sending the
    // DeferredDelete events now destroys them without an event loop.
    flushDeletes();
}

HostWindow& Session::host() {
    return *app_->hostWindow();
}

PictureWidget& Session::picture() {
    return *app_->picture();
}

ContextMenu& Session::menu() {
    return *app_->menu();
}

std::string Session::inFile(const std::string& key) const {
    return IniFile::read(config.settingsFile(), "Software\\Quorvane", key);
}

} // namespace testing
