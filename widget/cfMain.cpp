#include "widget/cfMain.h"

#include "common/error.h"
#include "common/numbers.h"
#include "platform/services.h"
#include "platform/window.h"
#include "prefs/velmarPrefs.h"
#include "settings/catalogue.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"
#include "widget/cwAbout.h"
#include "widget/cwVelmar.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {

using q::ErrorHandler;
using q::ModuleKind;

constexpr const char* kModule = "cfMain";

int shiftOf(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

int buttonsOf(Qt::MouseButtons b) {
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
           ((b & Qt::MiddleButton) ? 4 : 0);
}

int buttonOf(Qt::MouseButton b) {
    return buttonsOf(Qt::MouseButtons(b));
}

cwVelmar& imageWidget() {
    if (!g.imageWidget)
        throw q::err::objectNotSet();
    return *g.imageWidget;
}

// A frameless top-level window that is transparent wherever nothing is painted.
QWidget* newFreeForm(const char* name, const std::string& caption, int width, int height) {
    auto* form = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    form->setObjectName(name);
    form->setWindowTitle(QString::fromStdString(caption));
    form->setAttribute(Qt::WA_TranslucentBackground);
    form->setAttribute(Qt::WA_NoSystemBackground);
    // Showing the widget must not take the keyboard from what the user is doing.
    form->setAttribute(Qt::WA_ShowWithoutActivating);
    form->setAttribute(Qt::WA_QuitOnClose, false);
    form->resize(width, height);
    return form;
}

// Hides now, deletes once control is back in the event loop (the teardown may
// run inside a handler of this very window).
void disposeForm(QWidget*& form) {
    if (!form)
        return;
    QWidget* f = form;
    form = nullptr;
    f->hide();
    platform::windows().release(*f);
    f->deleteLater();
}

std::string environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

int keyCodeOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65..90
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // 48..57
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

cfMain::cfMain() = default;

cfMain::~cfMain() {
    unloadAboutForm();
    unloadVelmarForm();
}

void cfMain::InitAndShowAsFreeForm(int x, int y, int, int, const std::string& caption) {
    const ErrorHandler onError{"InitAndShowAsFreeForm", ModuleKind::ClassModule, kModule};
    onError([&] {
        velmarForm = newFreeForm("velmarForm", caption, 1200, 1200);
        // The native window exists from here on (not yet shown), so its
        // states can be set before it is first mapped.
        velmarForm->winId();
        velmarForm->windowHandle()->installEventFilter(this);

        auto* widget = new cwVelmar(velmarForm);
        widget->Widget()->setGeometry(0, 0, 1000, 1000);
        g.imageWidget = widget;

        velmarForm->move(static_cast<int>(static_cast<float>(x)),
                         static_cast<int>(static_cast<float>(y)));
        // Whether the window has a taskbar entry is known before it is first
        // shown, so it never flashes one; the settings apply it again later.
        std::string taskbar = g.showTaskbar;
        if (taskbar.empty())
            if (const q::CatalogueRow* row = q::findCatalogueRow("showTaskbar"))
                taskbar = row->defaultValue ? row->defaultValue : "";
        platform::windows().setTaskbarEntry(*velmarForm, taskbar != "0");
        // Shown now, where nothing is drawn yet: the picture appears once the
        // settings give it its opacity.
        velmarForm->show();

        setWindowZordering();

        aboutForm = newFreeForm("aboutForm", caption, 350, 675);
        g.aboutWidget = new cwAbout(aboutForm);
    });
}

void cfMain::removeAllChildWidgets() {
    const ErrorHandler onError{"removeAllChildWidgets", ModuleKind::ClassModule, kModule};
    onError([&] {
        for (QWidget* form : {velmarForm, aboutForm}) {
            if (!form)
                continue;
            for (QWidget* child :
                 form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                child->hide();
                child->deleteLater();
            }
        }
    });
}

// The global references are dropped only when they name this host's widgets:
// after a reload they already name the next host's.
void cfMain::unloadAboutForm() {
    if (!aboutForm)
        return;
    if (g.aboutWidget && g.aboutWidget->parent() == aboutForm)
        g.aboutWidget = nullptr;
    disposeForm(aboutForm);
}

void cfMain::unloadVelmarForm() {
    if (!velmarForm)
        return;
    if (g.imageWidget && g.imageWidget->parent() == velmarForm)
        g.imageWidget = nullptr;
    if (velmarForm->windowHandle())
        velmarForm->windowHandle()->removeEventFilter(this);
    disposeForm(velmarForm);
}

bool cfMain::eventFilter(QObject* watched, QEvent* event) {
    if (!velmarForm || watched != velmarForm->windowHandle())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // Window pixels against where the window is now: a drag moves the
        // window under the mouse, and events queued before a move still count
        // from the new place.
        const QPointF at = e->globalPosition() - QPointF(velmarForm->geometry().topLeft());
        const float x = static_cast<float>(at.x());
        const float y = static_cast<float>(at.y());
        const int shift = shiftOf(e->modifiers());
        if (event->type() == QEvent::MouseMove) {
            velmarForm_MouseMove(buttonsOf(e->buttons()), shift, x, y);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            velmarForm_MouseUp(buttonOf(e->button()), shift, x, y);
        } else if (e->button() == Qt::LeftButton) {
            velmarForm_DblClick();
        }
        return false;
    }
    case QEvent::KeyPress: {
        const auto* e = static_cast<QKeyEvent*>(event);
        int shift = shiftOf(e->modifiers());
        // A modifier key counts as held while it is being pressed.
        switch (e->key()) {
        case Qt::Key_Shift:
            shift |= 1;
            break;
        case Qt::Key_Control:
            shift |= 2;
            break;
        case Qt::Key_Alt:
            shift |= 4;
            break;
        default:
            break;
        }
        // F5 reloads: this object is on its way out afterwards.
        velmarForm_KeyDown(keyCodeOf(e->key()), shift);
        return false;
    }
    case QEvent::Close:
        // The window manager's close (Alt+F4) ends the widget as Close Widget
        // does: the window alone going away would leave a process running
        // with nothing left to click.
        event->ignore();
        Form_Unload();
        return true;
    default:
        return false;
    }
}

void cfMain::velmarForm_MouseMove(int Button, int, float x, float y) {
    const ErrorHandler onError{"velmarForm_MouseMove", ModuleKind::ClassModule, kModule};
    bool blocked = false;
    onError([&] { blocked = imageWidget().Locked() || g.ignoreMouse == "1"; });
    if (blocked)
        return;
    if (Button == 0) {
        onError([&] {
            grabX_ = x;
            grabY_ = y;
        });
        return;
    }
    onError([&] {
        if (!velmarForm)
            throw q::err::objectNotSet();
        const float left = static_cast<float>(velmarForm->x()) + x - grabX_;
        const float top = static_cast<float>(velmarForm->y()) + y - grabY_;
        velmarForm->move(qRound(left), qRound(top));
    });
}

void cfMain::velmarForm_MouseUp(int, int, float, float) {
    const ErrorHandler onError{"velmarForm_MouseUp", ModuleKind::ClassModule, kModule};
    bool skip = false;
    onError([&] { skip = imageWidget().Locked(); });
    if (skip)
        return;
    onError([&] { skip = thePrefs().IsVisible(); });
    if (skip)
        return;
    onError([&] {
        if (!velmarForm)
            throw q::err::objectNotSet();
        // The stored position keeps the leading blank of the number rule.
        g.maximiseFormX = q::fStrSingle(static_cast<float>(velmarForm->x()));
        g.maximiseFormY = q::fStrSingle(static_cast<float>(velmarForm->y()));
    });
    onError([&] { putSetting("maximiseFormX", g.maximiseFormX); });
    onError([&] { putSetting("maximiseFormY", g.maximiseFormY); });
}

void cfMain::velmarForm_KeyDown(int KeyCode, int Shift) {
    const ErrorHandler onError{"velmarForm_KeyDown", ModuleKind::ClassModule, kModule};
    onError([&] { getkeypress(KeyCode, Shift); });
}

void cfMain::getkeypress(int KeyCode, int Shift) {
    const ErrorHandler onError{"getkeypress", ModuleKind::ClassModule, kModule};
    onError([&] {
        g.shiftKeyDown = false;
        if (Shift != 0)
            g.shiftKeyDown = true;
        if (KeyCode == 16)
            g.shiftKeyDown = true;
        if (KeyCode == 116)
            reloadWidget(); // tears this object down: the last thing done here
    });
}

void cfMain::velmarForm_DblClick() {
    const ErrorHandler onError{"velmarForm_DblClick", ModuleKind::ClassModule, kModule};
    bool nothing = false;
    onError([&] { nothing = g.dblClickCommand.find_first_not_of(' ') == std::string::npos; });
    if (nothing)
        return;
    std::string command = g.dblClickCommand;
    onError([&] {
        std::string profile = environmentValue("USERPROFILE");
        // The user's profile folder has no variable of that name here.
        if (profile.empty())
            profile = environmentValue("HOME");
        replaceAll(command, "%userprofile%", profile);
    });
    onError([&] { replaceAll(command, "%systemroot%", environmentValue("SYSTEMROOT")); });
    bool openTheFile = false;
    onError([&] { openTheFile = g.shiftKeyDown; });
    if (openTheFile) {
        onError([&] { g.shiftKeyDown = false; });
        onError([&] { platform::shell().open(g.openFile, platform::programFolder()); });
    } else {
        onError([&] { platform::shell().run(command, platform::programFolder()); });
    }
}

void cfMain::setWindowZordering() {
    const ErrorHandler onError{"setWindowZordering", ModuleKind::ClassModule, kModule};
    onError([&] {
        if (!velmarForm)
            throw q::err::objectNotSet();
        const double level = q::fVal(g.windowLevel);
        if (level == 0)
            platform::windows().setStackLevel(*velmarForm, platform::StackLevel::Below);
        else if (level == 1)
            platform::windows().setStackLevel(*velmarForm, platform::StackLevel::Normal);
        else if (level == 2)
            platform::windows().setStackLevel(*velmarForm, platform::StackLevel::Above);
    });
}

void createFormOnCurrentDisplay() {
    const ErrorHandler onError{"createFormOnCurrentDisplay", ModuleKind::Module, "modMain"};
    int left = 0;
    int top = 0;
    onError([&] {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            left = screen->geometry().left();
            top = screen->geometry().top();
        }
    });
    onError([&] { theHost().InitAndShowAsFreeForm(left, top, 1000, 1000, "velmar Widget"); });
}
