// The preferences window's hidden load at start-up leaves its pages unbuilt
// and acts on the widget as loading their controls would. Each case runs the
// same settings through a window that builds its pages at once and through
// one loaded hidden, each in a session of its own, and compares what the
// user can find afterwards: the widget, the settings in memory and on disk,
// the error boxes, and, once the window is opened, every control.
#include "core/SettingsCatalogue.h"
#include "placement/ScreenPlacement.h"
#include "prefs/PreferenceContext.h"
#include "prefs/PreferencesWindow.h"
#include "settings/SettingsStore.h"
#include "tests/support/session.h"
#include "widget/HideTimer.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// The two ways of loading the same window; each case runs both and compares the results.
enum class Load { PagesAtOnce, Hidden };

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds the window's context from the running application's parts. The host window must already
// exist, since it is dereferenced.
PreferenceContext contextOf(Application& app) {
    return PreferenceContext{app.store(), app.placement(), *app.hostWindow(), app.hideTimer()};
}

// Every setting in memory, the settings file, the widget's state and the
// error boxes, one line each, so that a difference names itself.
QStringList outcome(testing::Session& s) {
    Application& app = s.app();
    QStringList lines;
    const q::SettingsValues& values = app.store().values();
    // One line per catalogue row, in catalogue order, so both sessions list their rows in the same
    // sequence.
    for (const q::CatalogueRow& row : q::catalogue())
        lines << QStringLiteral("memory %1=%2").arg(QLatin1String(row.key), qs(values.*row.value));
    // The two form position keys are listed as well, named through keyName.
    for (const q::SettingKey key : {&q::SettingsValues::formXPos, &q::SettingsValues::formYPos})
        lines
            << QStringLiteral("memory %1=%2").arg(QLatin1String(q::keyName(key)), qs(values.*key));
    // The whole settings file becomes one line, so any difference on disk shows up.
    lines << QStringLiteral("file ") + QString::fromStdString(s.config.readSettings());
    const PictureWidget& picture = s.picture();
    lines << QStringLiteral("wheel grows %1").arg(qs(picture.zoomDirection()));
    lines << QStringLiteral("hidden %1, locked %2, opacity %3")
                 .arg(picture.isPictureHidden())
                 .arg(picture.isLocked())
                 .arg(picture.opacity());
    // Whether the reveal timer is running is compared too; a load that starts or stops it
    // differently shows here.
    lines << QStringLiteral("reveal timer running %1").arg(app.hideTimer().timer().isActive());
    // Only the boxes shown since loadedOver cleared the list.
    for (const testing::ShownBox& box : s.doubles.messageBox->shown)
        lines << QStringLiteral("box ") + QString::fromStdString(box.text);
    return lines;
}

// What the opened window shows, control by control.
QStringList controlsOf(const PreferencesWindow& window) {
    // Keyed by object name, so the order of findChildren does not matter. Controls that share a
    // name are joined into one entry.
    std::map<QString, QString> shown;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Skips unnamed widgets and Qt's internal widgets, whose names begin with qt_.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // For widget types not listed below, state stays empty and only the common properties are
        // compared.
        QString state;
        if (auto* box = qobject_cast<QCheckBox*>(control))
            state = QStringLiteral("state %1, '%2'").arg(box->checkState()).arg(box->text());
        else if (auto* list = qobject_cast<QComboBox*>(control))
            state =
                QStringLiteral("position %1 of %2").arg(list->currentIndex()).arg(list->count());
        else if (auto* text = qobject_cast<QLineEdit*>(control))
            state = QStringLiteral("text '%1'").arg(text->text());
        else if (auto* slider = qobject_cast<QSlider*>(control))
            state = QStringLiteral("value %1").arg(slider->value());
        else if (auto* page = qobject_cast<QPlainTextEdit*>(control))
            state = QStringLiteral("%1 characters").arg(page->toPlainText().size());
        // Enabled, visible, tooltip, font and window colour are recorded for every control, so a
        // page built later with different styling differs.
        shown[name] += QStringLiteral("%1 %2 enabled %3 visible %4 tip '%5' font %6 colours %7; ")
                           .arg(name, state)
                           .arg(control->isEnabled())
                           .arg(control->isVisible())
                           .arg(control->toolTip(), control->font().toString())
                           .arg(control->palette().color(QPalette::Window).name());
    }
    QStringList lines;
    for (const auto& [name, line] : shown)
        lines << line;
    // The window size is added last, outside the sorted controls.
    lines << QStringLiteral("window %1x%2").arg(window.width()).arg(window.height());
    return lines;
}

} // namespace

// Lets Lines be used as a QTest data column.
Q_DECLARE_METATYPE(Lines)

class tst_prefs_hidden_load : public QObject {
    Q_OBJECT

    // The widget started on the design settings, then the lines set in
    // memory (as hand-edited values read at start stand there), and a window
    // of its own loaded over it.
    QStringList loadedOver(const Lines& memory, Load how) {
        // Each call starts its own session, so nothing carries over from the other load.
        testing::Session s;
        Application& app = s.start();
        for (const auto& [key, value] : memory)
            app.store().setInMemory(q::findCatalogueRow(key)->value, value);
        // Boxes shown during start-up are dropped, so only boxes from the load are compared.
        s.doubles.messageBox->shown.clear();
        // A window of its own rather than the application's one, so the load runs here and only
        // once.
        PreferencesWindow window(contextOf(app));
        if (how == Load::PagesAtOnce)
            window.load();
        else
            window.loadHidden();
        return outcome(s);
    }

private slots:
    void hiddenLoadActsAsLoadingTheControls_data() {
        QTest::addColumn<Lines>("memory");
        QTest::newRow("design values") << Lines{};
        QTest::newRow("wheel down") << Lines{{"scrollWheelDirection", "1"}};
        QTest::newRow("wheel 0.4 is up") << Lines{{"scrollWheelDirection", "0.4"}};
        // Most rows pair a value a control cannot show with settings listed after it. Any
        // difference in how the two loads handle the odd value, or in what they do after it, then
        // shows in the compared lines.
        QTest::newRow("wheel outside its list")
            << Lines{{"scrollWheelDirection", "7"}, {"ignoreMouse", "1"}};
        QTest::newRow("greyed balloons and taskbar")
            << Lines{{"enableBalloonTooltips", "2"}, {"showTaskbar", "2"}};
        QTest::newRow("ticked as 1.0") << Lines{
            {"enableBalloonTooltips", "1.0"}, {"ignoreMouse", "1.0"}, {"preventDragging", "1.0"}};
        QTest::newRow("hidden in landscape") << Lines{{"aspectHidden", "2"}};
        QTest::newRow("hidden in portrait only") << Lines{{"aspectHidden", "1"}};
        QTest::newRow("greyed lock and mouse")
            << Lines{{"preventDragging", "2"}, {"ignoreMouse", "2"}};
        QTest::newRow("hiding ticked") << Lines{{"widgetHidden", "1"}, {"hidingTime", "0"}};
        QTest::newRow("hiding greyed") << Lines{{"widgetHidden", "2"}};
        QTest::newRow("window level outside its list after the lock")
            << Lines{{"aspectHidden", "2"},
                     {"preventDragging", "1"},
                     {"windowLevel", "7"},
                     {"ignoreMouse", "1"}};
        QTest::newRow("check box 3 first")
            << Lines{{"startup", "3"}, {"scrollWheelDirection", "1"}};
        QTest::newRow("size too large for a slider")
            << Lines{{"gaugeSize", "1e12"}, {"enableBalloonTooltips", "1"}};
        QTest::newRow("opacity too large for a slider")
            << Lines{{"opacity", "1e12"}, {"preventDragging", "1"}};
        QTest::newRow("font size too large")
            << Lines{{"prefsFont", "Serif"}, {"prefsFontSize", "99999"}, {"preventDragging", "1"}};
        QTest::newRow("debug outside its list")
            << Lines{{"debug", "2"}, {"aspectHidden", "2"}, {"enableBalloonTooltips", "1"}};
    }
    void hiddenLoadActsAsLoadingTheControls() {
        QFETCH(Lines, memory);
        // The at-once load is the reference; the hidden load must give the same lines, one for
        // one.
        const QStringList atOnce = loadedOver(memory, Load::PagesAtOnce);
        const QStringList hidden = loadedOver(memory, Load::Hidden);
        QCOMPARE(hidden, atOnce);
    }

    void firstShowingShowsWhatTheLoadFound_data() {
        QTest::addColumn<QString>("lines");
        QTest::newRow("design values") << QString();
        QTest::newRow("everything chosen")
            << QStringLiteral("preventDragging=1\nscrollWheelDirection=1\ndebug=1\n"
                              "defaultEditor=/src/quorvane.vbp\nwidgetPosition=1\n"
                              "enableTooltips=1\nenableBalloonTooltips=1\n"
                              "lastSelectedTab=position\nprefsFont=Serif\nprefsFontSize=12\n"
                              "maximiseFormX=123\nmaximiseFormY=45\nskinTheme=dark\n"
                              "windowLevel=2\nhidingTime=3\nopacity=70\ngaugeSize=40\n");
        // A window level outside its list, followed by more settings and a chosen tab.
        QTest::newRow("load stopped at the window level")
            << QStringLiteral("windowLevel=7\npreventDragging=1\nlastSelectedTab=window\n");
    }
    void firstShowingShowsWhatTheLoadFound() {
        QFETCH(QString, lines);
        // What changes between the start and the first opening: the controls
        // show the start's values all the same, as a window built at the
        // start would.
        const auto changeSinceStart = [](testing::Session& s) {
            SettingsStore& store = s.app().store();
            store.setInMemory(&q::SettingsValues::defaultEditor, "/elsewhere.vbp");
            store.setInMemory(&q::SettingsValues::enableTooltips, "0");
            store.setInMemory(&q::SettingsValues::maximiseFormX, "999");
            // The host window is moved as well as the settings changed, between the load and the
            // first showing.
            s.host().move(s.host().pos() + QPoint(40, 30));
        };

        QStringList atOnce;
        {
            testing::Session s;
            Application& app = s.start(lines.toStdString());
            PreferencesWindow window(contextOf(app));
            window.load();
            changeSinceStart(s);
            window.showWindow();
            // Loaded at once, the window already has its pages when shown.
            QVERIFY(window.hasPages());
            atOnce = controlsOf(window);
        }
        testing::Session s;
        s.start(lines.toStdString());
        // The application's own window, loaded hidden at start-up, as the next two checks confirm.
        PreferencesWindow& window = s.app().preferences();
        QVERIFY(window.isLoaded());
        QVERIFY(!window.hasPages());
        changeSinceStart(s);
        // This first showing is where the pages get built.
        window.showWindow();
        QVERIFY(window.hasPages());
        // The controls must match the reference control by control, including the window size.
        QCOMPARE(controlsOf(window), atOnce);
    }
};

QTEST_MAIN(tst_prefs_hidden_load)
#include "tst_prefs_hidden_load.moc"
