// Window services on X11: EWMH states for the stacking level and the taskbar,
// the SHAPE extension for click-through and for the shaped fallback, and the
// compositing manager's selection to know whether transparency shows.
#include "platform/WindowService.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// Remembers each request so it can be made again when the window reappears.
struct WindowState {
    QPointer<QWidget> widget;
    QPointer<QWindow> watchedWindow;
    QMetaObject::Connection onDestroyed;
    std::optional<StackLevel> level;
    std::optional<bool> taskbar;
    std::optional<QRegion> input;
    std::optional<QRegion> shown; // nullopt: not shaped
    bool shownRequested = false;
    bool waitingForMap = false;
};

// Where nothing can be done (the offscreen platform, or no X server): the
// requests do nothing, and transparency is taken as given.
class NullWindowService : public WindowService {
public:
    void setStackLevel(QWidget&, StackLevel) override {}
    void setTaskbarEntry(QWidget&, bool) override {}
    void setInputRegion(QWidget&, const QRegion&) override {}
    void setShownRegion(QWidget&, const QRegion&) override {}
    void clearShownRegion(QWidget&) override {}
    bool translucencyAvailable() const override { return true; }
    void release(QWidget&) override {}
};

class X11WindowService : public WindowService, public QAbstractNativeEventFilter {
public:
    explicit X11WindowService(xcb_connection_t* connection) : conn_(connection) {
        const xcb_setup_t* setup = xcb_get_setup(conn_);
        int screen = screenNumber();
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; it.rem && i < screen; ++i)
            xcb_screen_next(&it);
        root_ = it.rem ? it.data->root : xcb_setup_roots_iterator(setup).data->root;

        netWmState_ = atom("_NET_WM_STATE");
        below_ = atom("_NET_WM_STATE_BELOW");
        above_ = atom("_NET_WM_STATE_ABOVE");
        skipTaskbar_ = atom("_NET_WM_STATE_SKIP_TASKBAR");
        skipPager_ = atom("_NET_WM_STATE_SKIP_PAGER");
        demandsAttention_ = atom("_NET_WM_STATE_DEMANDS_ATTENTION");
        compositorSelection_ = atom("_NET_WM_CM_S" + std::to_string(screen));
        composited_ = compositorRunning();

        // Follow a compositing manager starting and stopping through the
        // owner of its selection.
        const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(conn_, &xcb_xfixes_id);
        if (fixes && fixes->present) {
            xfixesEvent_ = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
            free(xcb_xfixes_query_version_reply(
                conn_,
                xcb_xfixes_query_version(conn_, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
                nullptr));
            xcb_xfixes_select_selection_input(
                conn_, root_, compositorSelection_,
                XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                    XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                    XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            xcb_flush(conn_);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }

    ~X11WindowService() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    void setStackLevel(QWidget& window, StackLevel level) override {
        WindowState& s = track(window);
        s.level = level;
        applyStates(s);
        if (level == StackLevel::Normal && window.isVisible())
            window.raise();
    }

    void setTaskbarEntry(QWidget& window, bool shown) override {
        WindowState& s = track(window);
        s.taskbar = shown;
        applyStates(s);
    }

    void setInputRegion(QWidget& window, const QRegion& devicePixels) override {
        WindowState& s = track(window);
        s.input = devicePixels;
        applyShape(s, XCB_SHAPE_SK_INPUT, s.input);
    }

    void setShownRegion(QWidget& window, const QRegion& devicePixels) override {
        WindowState& s = track(window);
        s.shown = devicePixels;
        s.shownRequested = true;
        applyShape(s, XCB_SHAPE_SK_BOUNDING, s.shown);
    }

    void clearShownRegion(QWidget& window) override {
        WindowState& s = track(window);
        const bool wasShaped = s.shown.has_value();
        s.shown.reset();
        if (wasShaped || !s.shownRequested)
            applyShape(s, XCB_SHAPE_SK_BOUNDING, s.shown);
        s.shownRequested = true;
    }

    bool translucencyAvailable() const override { return composited_; }

    std::optional<QPoint> actualPosition(const QWidget& window) const override {
        const QWindow* handle = window.windowHandle();
        if (!handle || !window.isVisible())
            return std::nullopt;
        // A round trip to the server: the answer includes every move the
        // window manager made or refused, whatever events are still queued.
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            conn_,
            xcb_translate_coordinates(conn_, static_cast<xcb_window_t>(handle->winId()), root_, 0,
                                      0),
            nullptr);
        if (!reply)
            return std::nullopt;
        const qreal ratio = handle->devicePixelRatio();
        const QPoint at(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
        free(reply);
        return at;
    }

    void release(QWidget& window) override {
        auto it = states_.find(&window);
        if (it == states_.end())
            return;
        if (it->second.watchedWindow)
            it->second.watchedWindow->removeEventFilter(this);
        window.removeEventFilter(this);
        QObject::disconnect(it->second.onDestroyed);
        states_.erase(it);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || xfixesEvent_ < 0)
            return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) != xfixesEvent_)
            return false;
        const auto* sel = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(ev);
        if (sel->selection != compositorSelection_)
            return false;
        const bool now = sel->owner != XCB_NONE;
        if (now != composited_) {
            composited_ = now;
            // Not from inside the native event dispatch: repainting and
            // reshaping may talk to the server again.
            QMetaObject::invokeMethod(
                this, [this, now] { emit translucencyChanged(now); }, Qt::QueuedConnection);
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() !=
                QPlatformSurfaceEvent::SurfaceCreated)
                return false;
            break;
        case QEvent::Show:
        case QEvent::WinIdChange:
        case QEvent::Expose:
            break;
        default:
            return false;
        }
        for (auto& [widget, s] : states_) {
            if (watched != s.widget && watched != s.watchedWindow)
                continue;
            if (event->type() == QEvent::Expose) {
                // Mapped now: the window manager takes states only as requests.
                if (s.waitingForMap && s.watchedWindow && s.watchedWindow->isExposed()) {
                    s.waitingForMap = false;
                    applyAll(s);
                    if (s.level == StackLevel::Normal && s.widget)
                        s.widget->raise();
                }
            } else {
                // About to be mapped, or a new X window: a hidden window has
                // lost its states and a new one has no shape.
                watchWindow(s);
                s.waitingForMap = true;
                applyAll(s);
            }
            break;
        }
        return false;
    }

private:
    static int screenNumber() {
        // DISPLAY is [host]:display[.screen]
        const char* display = std::getenv("DISPLAY");
        if (!display)
            return 0;
        const char* colon = std::strrchr(display, ':');
        const char* dot = colon ? std::strchr(colon, '.') : nullptr;
        return dot ? std::atoi(dot + 1) : 0;
    }

    xcb_atom_t atom(const std::string& name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        free(reply);
        return a;
    }

    bool compositorRunning() {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            conn_, xcb_get_selection_owner(conn_, compositorSelection_), nullptr);
        const bool running = reply && reply->owner != XCB_NONE;
        free(reply);
        return running;
    }

    WindowState& track(QWidget& window) {
        auto [it, fresh] = states_.try_emplace(&window);
        WindowState& s = it->second;
        if (fresh) {
            s.widget = &window;
            window.installEventFilter(this);
            s.onDestroyed = QObject::connect(&window, &QObject::destroyed, this,
                                             [this, key = &window] { states_.erase(key); });
        }
        watchWindow(s);
        return s;
    }

    void watchWindow(WindowState& s) {
        QWindow* handle = s.widget ? s.widget->windowHandle() : nullptr;
        if (handle == s.watchedWindow)
            return;
        if (s.watchedWindow)
            s.watchedWindow->removeEventFilter(this);
        s.watchedWindow = handle;
        if (handle)
            handle->installEventFilter(this);
    }

    xcb_window_t xid(const WindowState& s) const {
        // The QWindow's id: Qt may recreate the X window and a widget's own
        // winId() would then name a dead one.
        if (!s.watchedWindow || !s.watchedWindow->handle())
            return XCB_NONE;
        return static_cast<xcb_window_t>(s.watchedWindow->winId());
    }

    void applyAll(WindowState& s) {
        applyStates(s);
        if (s.input)
            applyShape(s, XCB_SHAPE_SK_INPUT, s.input);
        if (s.shownRequested)
            applyShape(s, XCB_SHAPE_SK_BOUNDING, s.shown);
    }

    void applyStates(WindowState& s) {
        const xcb_window_t win = xid(s);
        if (win == XCB_NONE)
            return; // applied when the window is created and shown
        std::vector<xcb_atom_t> add, remove;
        if (s.level) {
            switch (*s.level) {
            case StackLevel::Below:
                add.push_back(below_);
                remove.push_back(above_);
                break;
            case StackLevel::Normal:
                remove.push_back(below_);
                remove.push_back(above_);
                break;
            case StackLevel::Above:
                add.push_back(above_);
                remove.push_back(below_);
                break;
            }
        }
        if (s.taskbar) {
            auto& list = *s.taskbar ? remove : add;
            list.push_back(skipTaskbar_);
            list.push_back(skipPager_);
        }
        if (add.empty() && remove.empty())
            return;
        // A window shown without taking the focus is one whose activation the
        // window manager refused, and some (KWin) flag it as demanding the
        // user's attention for that. The widget never wants attention.
        remove.push_back(demandsAttention_);

        // Before mapping the window manager reads the property; once mapped
        // it takes only client messages. Both are sent, as which of the two
        // holds right now is the window manager's knowledge, not ours.
        // Removals first: a window is never BELOW and ABOVE at once, and
        // whoever sees a new state set also sees the old one gone.
        writeStateProperty(win, add, remove);
        sendStateMessages(win, 0, remove);
        sendStateMessages(win, 1, add);
        xcb_flush(conn_);
    }

    void writeStateProperty(xcb_window_t win, const std::vector<xcb_atom_t>& add,
                            const std::vector<xcb_atom_t>& remove) {
        std::vector<xcb_atom_t> atoms;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, win, netWmState_, XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        const std::vector<xcb_atom_t> before = atoms;
        for (xcb_atom_t a : remove)
            atoms.erase(std::remove(atoms.begin(), atoms.end(), a), atoms.end());
        for (xcb_atom_t a : add)
            if (std::find(atoms.begin(), atoms.end(), a) == atoms.end())
                atoms.push_back(a);
        if (atoms == before)
            return;
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, win, netWmState_, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    }

    void sendStateMessages(xcb_window_t win, uint32_t action,
                           const std::vector<xcb_atom_t>& atoms) {
        // One message carries at most two states.
        for (size_t i = 0; i < atoms.size(); i += 2) {
            xcb_client_message_event_t ev;
            std::memset(&ev, 0, sizeof ev);
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = win;
            ev.type = netWmState_;
            ev.data.data32[0] = action; // 0 remove, 1 add
            ev.data.data32[1] = atoms[i];
            ev.data.data32[2] = i + 1 < atoms.size() ? atoms[i + 1] : 0;
            ev.data.data32[3] = 1; // from an ordinary application
            xcb_send_event(conn_, 0, root_,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&ev));
        }
    }

    void applyShape(const WindowState& s, xcb_shape_kind_t kind,
                    const std::optional<QRegion>& region) {
        const xcb_window_t win = xid(s);
        if (win == XCB_NONE)
            return;
        if (!region) {
            xcb_shape_mask(conn_, XCB_SHAPE_SO_SET, kind, win, 0, 0, XCB_NONE);
        } else {
            std::vector<xcb_rectangle_t> rects;
            rects.reserve(static_cast<size_t>(region->rectCount()));
            for (const QRect& r : *region)
                rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                                 static_cast<uint16_t>(r.width()),
                                 static_cast<uint16_t>(r.height())});
            xcb_shape_rectangles(conn_, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, win, 0,
                                 0, static_cast<uint32_t>(rects.size()), rects.data());
        }
        // Without the flush Qt's event loop may sit on the request until the
        // next X event arrives.
        xcb_flush(conn_);
    }

    xcb_connection_t* conn_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t netWmState_ = XCB_NONE, below_ = XCB_NONE, above_ = XCB_NONE;
    xcb_atom_t skipTaskbar_ = XCB_NONE, skipPager_ = XCB_NONE, demandsAttention_ = XCB_NONE;
    xcb_atom_t compositorSelection_ = XCB_NONE;
    int xfixesEvent_ = -1;
    bool composited_ = true;
    std::map<QWidget*, WindowState> states_;
};

} // namespace

std::shared_ptr<WindowService> makeWindowService() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (xcb_connection_t* conn = x11->connection())
                return std::make_shared<X11WindowService>(conn);
        }
    }
    return std::make_shared<NullWindowService>();
}

} // namespace platform
