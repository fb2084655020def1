#include "widget/HostWindow.h"

#include "core/ErrorSites.h"
#include "core/Numbers.h"
#include "platform/Services.h"
#include "platform/WindowService.h"
#include "settings/SettingsStore.h"
#include "widget/PictureWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <cstdlib>

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The command with the two folder variables it may name filled in.
std::string expandedCommand(std::string command) {
    std::string profile = environmentValue("USERPROFILE");
    // The user's profile folder has no variable of that name here.
    if (profile.empty())
        profile = environmentValue("HOME");
    replaceAll(command, "%userprofile%", profile);
    replaceAll(command, "%systemroot%", environmentValue("SYSTEMROOT"));
    return command;
}

} // namespace

HostWindow::HostWindow(SettingsStore& store, const PictureLibrary& pictures)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), store_(store) {
    setObjectName(QStringLiteral("velmarForm"));
    setWindowTitle(QStringLiteral("velmar Widget"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    // Showing the widget must not take the keyboard from what the user is doing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The native window exists from here on (not yet shown), so its states
    // can be set before it is first mapped.
    winId();
    picture_ = new PictureWidget(store_, pictures, this);
    fitToPicture();
    connect(picture_, &PictureWidget::zoomChanged, this, &HostWindow::fitToPicture);
    // Whether the window has a taskbar entry is known before it is first
    // shown, so it never flashes one; applying the settings sets it again.
    std::string taskbar = store_.values().showTaskbar;
    if (taskbar.empty())
        for (const auto& row : q::catalogue())
            if (row.value == &q::SettingsValues::showTaskbar)
                taskbar = row.defaultValue;
    platform::windows().setTaskbarEntry(*this, taskbar != "0");
}

HostWindow::~HostWindow() {
    platform::windows().release(*this);
}

void HostWindow::applyWindowLevel() {
    q::reportFailures(q::site::setWindowZordering, [&] {
        const double level = q::leadingNumber(store_.values().windowLevel);
        if (level == 0)
            platform::windows().setStackLevel(*this, platform::StackLevel::Below);
        else if (level == 1)
            platform::windows().setStackLevel(*this, platform::StackLevel::Normal);
        else if (level == 2)
            platform::windows().setStackLevel(*this, platform::StackLevel::Above);
    });
}

void HostWindow::applyTaskbarEntry() {
    platform::windows().setTaskbarEntry(*this, store_.values().showTaskbar != "0");
}

void HostWindow::fitToPicture() {
    const QSize size = picture_->extent();
    picture_->resize(size);
    resize(size);
}

QPoint HostWindow::actualPosition() const {
    return platform::windows().actualPosition(*this).value_or(pos());
}

void HostWindow::savePosition() {
    storePosition(pos());
}

void HostWindow::storePosition(const QPoint& at) {
    // The stored position keeps the leading blank of the number rule.
    store_.set(&q::SettingsValues::maximiseFormX, q::formatSingle(static_cast<float>(at.x())));
    store_.set(&q::SettingsValues::maximiseFormY, q::formatSingle(static_cast<float>(at.y())));
}

bool HostWindow::dragBlocked() const {
    return picture_->isLocked() || store_.values().ignoreMouse == "1";
}

void HostWindow::mousePressEvent(QMouseEvent* event) {
    // A drag starts from where the window really is, also after someone else
    // moved it.
    grabOffset_ = event->globalPosition().toPoint() - actualPosition();
    event->accept();
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (event->buttons() == Qt::NoButton || dragBlocked())
        return;
    // From the mouse's place on the screen, not from the event's window
    // position: a drag moves the window under the mouse, and events queued
    // before a move would count from the old place.
    move(event->globalPosition().toPoint() - grabOffset_);
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (picture_->isLocked() || (saveBlocked_ && saveBlocked_()))
        return;
    // Never a move the window manager did not make: at a drop the last moves
    // may not have been answered yet, so the window system is asked.
    storePosition(actualPosition());
}

void HostWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        runDoubleClickAction();
}

void HostWindow::runDoubleClickAction() {
    const q::SettingsValues& s = store_.values();
    if (s.dblClickCommand.find_first_not_of(' ') == std::string::npos)
        return;
    if (fileRequested_) {
        fileRequested_ = false;
        platform::shell().open(s.openFile, platform::programFolder());
    } else {
        platform::shell().run(expandedCommand(s.dblClickCommand), platform::programFolder());
    }
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // Any key clears the request and a modifier arms it, also while it is the
    // key being pressed.
    const int key = event->key();
    fileRequested_ =
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ||
        key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
    if (key == Qt::Key_F5)
        emit reloadRequested(); // this window is on its way out afterwards
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // The window alone going away would leave a process running with nothing
    // left to click.
    event->ignore();
    emit closeRequested();
}
