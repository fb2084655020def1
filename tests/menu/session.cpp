/*
 * Builds the surroundings a widget test runs in. ProgramFolder fills a temporary folder with
 * placeholder sounds, pictures and help files and points the platform at it for its own lifetime.
 * Session writes a private settings file, runs the start-up driver, and tears the forms down on
 * stop or destruction. flushDeletes then runs the deletions that teardown leaves for the event
 * loop.
 */
#include "tests/menu/session.h"

#include "core/IniText.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"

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
    // If the file cannot be opened, nothing is written and no error is reported.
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

// QTemporaryDir replaces the XXXXXX with unique characters, so each folder is a fresh one.
ProgramFolder::ProgramFolder() : dir_(QDir::tempPath() + "/quorvane-program-XXXXXX") {
    const QString root = dir_.path();
    for (const char* sound : {"lock.wav", "ting.wav", "till.wav"})
        writeFile(root + "/Resources/sounds/" + sound, "RIFF....WAVE");
    writePicture(root + "/Resources/images/about.png", QSize(350, 675), Qt::white);
    writePicture(root + "/Resources/images/Quorvane.png", QSize(114, 114), QColor(180, 140, 60));
    writePicture(root + "/Resources/images/help.png", QSize(679, 518), QColor(40, 60, 90));
    writeFile(root + "/help/Help.chm", "ITSF");
    writeFile(root + "/help/html/index.html", "<html><body>help</body></html>");
    // Set only after every file exists, so the platform never sees a half-filled folder.
    platform::setProgramFolder(root.toStdString());
}

ProgramFolder::~ProgramFolder() {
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
    // A null receiver takes posted events of every object, but only the deferred deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Session::Session() : doubles(installDoubles()) {}

Session::~Session() {
    stop();
}

void Session::start(const std::string& lines) {
    std::string text = "[Software\\Quorvane]\n";
    // start("opacity=90\n") writes the header, then "firstTimeRun=false", then "opacity=90".
    if (lines.find("firstTimeRun=") == std::string::npos)
        text += "firstTimeRun=false\n";
    text += lines;
    config.writeSettings(text);
    setLoopRunning(true);
    main_routine("");
    started_ = true;
}

void Session::stop() {
    // The destructor also calls stop, so a second call must do nothing.
    if (!started_)
        return;
    started_ = false;
    unloadAllForms(false);
    flushDeletes();
}

std::string Session::inFile(const std::string& key) const {
    return q::fGetINISetting("Software\\Quorvane", key, config.settingsFile());
}

} // namespace testing
