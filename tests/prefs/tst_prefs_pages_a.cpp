// The General, Configuration, Fonts, Sounds and Window pages of the
// preferences window, each built over a running widget: loading them from the
// settings in memory, what a user's change does to the widget, the memory and
// the file at once, and what Save would gather from them.
#include "core/Errors.h"
#include "prefs/PreferenceContext.h"
#include "prefs/pages/ConfigPage.h"
#include "prefs/pages/FontsPage.h"
#include "prefs/pages/GeneralPage.h"
#include "prefs/pages/SoundsPage.h"
#include "prefs/pages/WindowPage.h"
#include "settings/SettingsStore.h"
#include "tests/support/pagefit.h"
#include "tests/support/session.h"
#include "widget/HideTimer.h"
#include "widget/PictureWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include <functional>
#include <memory>

// Tests five preference pages over a running widget session and checks what reaches the widget,
// the settings memory and the settings file. Each test calls start() to launch the application on
// settings lines, optionally overwrite values in memory and build a PreferenceContext. It then
// calls open() to build, fill, size and show a page, and drives controls with simulated clicks and
// keys. Results are read from the session's picture, from store() and from s->inFile. start must
// come before open, and open before any control lookup, because each step uses what the previous
// one created.
Q_DECLARE_METATYPE(std::string)

namespace QTest {
// Lets QCOMPARE print std::string values when a comparison fails; QTest takes ownership of the
// qstrdup copy and frees it after printing.
template <> inline char* toString(const std::string& text) {
    return qstrdup(text.c_str());
}
} // namespace QTest

namespace {

using Key = q::SettingKey;
using PageMaker = std::function<PreferencePage*(PreferenceContext&)>;

// Wraps a page type as a value so data rows can carry it, while the page itself is built only
// inside the test, after start() has made the context it needs.
template <class Page> PageMaker maker() {
    return [](PreferenceContext& context) { return new Page(context); };
}

// The classic page frames: 8430 twips wide, each page its own height.
struct PageFrame {
    const char* name;
    PageMaker make;
    // Used only by controlsFitTheirPage, which resizes the page to this height; all pages share
    // the width kPageWidthTwips.
    int heightTwips;
};
// Both loadingCountsAsAChange and controlsFitTheirPage take their rows from this table, so a page
// added here is covered by both tests.
const PageFrame kPages[] = {
    {"General", maker<GeneralPage>(), 3422}, {"Configuration", maker<ConfigPage>(), 4852},
    {"Fonts", maker<FontsPage>(), 3615},     {"Sounds", maker<SoundsPage>(), 1965},
    {"Window", maker<WindowPage>(), 6300},
};
constexpr int kPageWidthTwips = 8430;

} // namespace

// Declared ahead so Action can name the test class; the Action lambdas in gatheringForSave_data
// are defined inside a member function, which lets them call the private helpers click, press and
// control.
class tst_prefs_pages_a;
using Action = std::function<void(tst_prefs_pages_a&)>;

// These declarations let QTest::addColumn and QFETCH carry factories, actions and setting keys as
// row data.
Q_DECLARE_METATYPE(PageMaker)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(q::SettingKey)

class tst_prefs_pages_a : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Session> s;
    // Rebuilt by every start() and handed to each page the test builds; cleanup releases the page
    // before the context and the context before the session.
    std::unique_ptr<PreferenceContext> context;
    std::unique_ptr<PreferencePage> page;

    // Reaches the store through the session's application, so it is only usable after start().
    SettingsStore& store() { return s->app().store(); }

    // Starts the widget on lines, then sets values in memory only, as an
    // earlier change in this run would have left them.
    void start(const std::string& lines = {},
               std::vector<std::pair<Key, std::string>> memory = {}) {
        // The memory values are applied after the lines have loaded, so they override the lines in
        // memory while the file keeps what the lines said.
        Application& app = s->start(lines);
        for (const auto& [key, value] : memory)
            app.store().setInMemory(key, value);
        // Gathers the running application's store, placement, host window and hide timer, which
        // every page is constructed from.
        context = std::make_unique<PreferenceContext>(
            PreferenceContext{app.store(), app.placement(), *app.hostWindow(), app.hideTimer()});
    }

    // The page as the window shows it: built, its lists filled, on screen.
    PreferencePage& open(const PageMaker& make) {
        // Replaces any earlier page, so later control() lookups search only this one; tests such
        // as loadingShowsTheSettings rely on this when they open one page after another.
        page.reset(make(*context));
        page->fillLists();
        // Height 6300 twips is the tallest classic frame (Window), so each page opens at least as
        // tall as its classic frame; controlsFitTheirPage later resizes to the page's own height.
        page->resize(context->pixelsX(kPageWidthTwips), context->pixelsY(6300));
        page->show();
        return *page;
    }
    template <class Page> PreferencePage& open() { return open(maker<Page>()); }

    // Searches the current page's children recursively by object name.
    template <class Control> Control& control(const char* name) {
        auto* found = page->findChild<Control*>(QString::fromLatin1(name));
        // Aborts the whole run rather than failing one test, since a missing control means the
        // names in this file no longer match the page.
        if (!found)
            qFatal("no control %s", name);
        return *found;
    }

    // A click on the box's indicator, where a user ticks it.
    void click(QCheckBox& box) {
        // The click lands at x = indicator width / 2 + 1 and mid height, which is inside the
        // indicator, not on the box's text.
        const int indicator = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(indicator / 2 + 1, box.height() / 2));
    }

    void press(QWidget& target, Qt::Key key) {
        // The control gets focus before the key is sent, as it would when a user types into it.
        target.setFocus();
        QTest::keyClick(&target, key);
    }

private slots:
    // Each test gets a fresh session, so no memory or file change carries over from the test
    // before.
    void init() { s = std::make_unique<testing::Session>(); }
    void cleanup() {
        // Released in dependency order: the page was built from the context, and the context
        // refers to the session's application.
        page.reset();
        context.reset();
        s.reset();
    }

    void listsHoldTheirItemsInOrder_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        // Each row names the page, the list's object name and the exact item texts expected, in
        // index order.
        QTest::newRow("wheel") << maker<ConfigPage>() << "cmbScrollWheelDirection"
                               << QStringList{"up", "down"};
        QTest::newRow("window level") << maker<WindowPage>() << "cmbWindowLevel"
                                      << QStringList{"Keep below all other windows", "Normal",
                                                     "Keep on top of other windows"};
        QTest::newRow("hiding time") << maker<WindowPage>() << "cmbHidingTime"
                                     << QStringList{"1 minute",   "5 minutes",  "10 minutes",
                                                    "20 minutes", "30 minutes", "I hour"};
    }
    // Builds the page without open() so that fillLists is called only after the spy and the
    // repaint count are in place.
    void listsHoldTheirItemsInOrder() {
        QFETCH(PageMaker, make);
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        start();
        page.reset(make(*context));
        QSignalSpy changed(page.get(), &PreferencePage::changed);
        // Baseline repaint count; an equal count afterwards shows filling the lists did not redraw
        // the widget.
        const int repaints = s->picture().repaintRequests();
        page->fillLists();
        // Filling chooses nothing, so it changes nothing.
        QVERIFY(changed.isEmpty());
        QCOMPARE(s->picture().repaintRequests(), repaints);
        auto& combo = control<QComboBox>(list.toLatin1().constData());
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(combo.currentIndex(), -1); // nothing chosen before loading
    }

    // Every page starts from its design state, so loading the stored values
    // changes controls and makes Save possible.
    void loadingCountsAsAChange_data() {
        QTest::addColumn<PageMaker>("make");
        for (const PageFrame& frame : kPages)
            QTest::newRow(frame.name) << frame.make;
    }
    // The spy is created after open(), so only loadFromSettings can account for a changed signal.
    void loadingCountsAsAChange() {
        QFETCH(PageMaker, make);
        start();
        PreferencePage& p = open(make);
        QSignalSpy changed(&p, &PreferencePage::changed);
        p.loadFromSettings();
        QVERIFY(!changed.isEmpty());
    }

    void loadingShowsTheSettings() {
        start("startup=0\ngaugeFunctions=1\ngaugeSize=79.6\nscrollWheelDirection=1\n"
              "enableTooltips=0\nenableBalloonTooltips=1\nshowTaskbar=1\nenableSounds=0\n"
              "prefsFont=Liberation Serif\nprefsFontSize=11\nwindowLevel=2\nignoreMouse=1\n"
              "opacity=64\nhidingTime=5\n");
        open<GeneralPage>().loadFromSettings();
        QVERIFY(!control<QCheckBox>("chkGenStartup").isChecked());
        QVERIFY(control<QCheckBox>("chkGaugeFunctions").isChecked());

        // Taken before the Configuration page loads so the comparison below proves loading left
        // the zoom alone.
        const double zoomBefore = s->picture().zoom();
        open<ConfigPage>().loadFromSettings();
        QCOMPARE(control<QSlider>("sliGaugeSize").value(), 80);
        QCOMPARE(control<QComboBox>("cmbScrollWheelDirection").currentText(), "down");
        QVERIFY(!control<QCheckBox>("chkEnableTooltips").isChecked());
        QVERIFY(control<QCheckBox>("chkEnableBalloonTooltips").isChecked());
        QVERIFY(control<QCheckBox>("chkShowTaskbar").isChecked());
        // The wheel direction reaches the widget as the page loads; the size
        // slider only shows the size the widget already has.
        QCOMPARE(s->picture().zoom(), zoomBefore);
        QCOMPARE(s->picture().zoomDirection(), std::string("down"));

        open<SoundsPage>().loadFromSettings();
        QVERIFY(!control<QCheckBox>("chkEnableSounds").isChecked());

        open<FontsPage>().loadFromSettings();
        QCOMPARE(control<QLineEdit>("txtPrefsFont").text(), "Liberation Serif");
        QCOMPARE(control<QLineEdit>("txtPrefsFontSize").text(), "11");

        // No widgetHidden line is given, so the hiding box is expected unticked and the widget
        // shown.
        open<WindowPage>().loadFromSettings();
        QCOMPARE(control<QComboBox>("cmbWindowLevel").currentText(),
                 "Keep on top of other windows");
        QVERIFY(control<QCheckBox>("chkIgnoreMouse").isChecked());
        QCOMPARE(control<QSlider>("sliOpacity").value(), 64);
        QCOMPARE(s->picture().opacity(), 0.64);
        QVERIFY(!control<QCheckBox>("chkWidgetHidden").isChecked());
        QCOMPARE(control<QComboBox>("cmbHidingTime").currentText(), "I hour");
    }

    // A value the control cannot take stops the page's loading there: that
    // control and the ones loaded after it keep their design values.
    void valueOutsideTheControlStopsLoading_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<std::string>("lines");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("untouched");
        // widgetHidden is "1" in memory: whether the widget ends hidden shows
        // whether the load reached the hiding box.
        QTest::addColumn<bool>("hidden");
        // The window level list has three items, indices 0 to 2, so 3 is refused. ignoreMouse=1 is
        // never applied, and the widget stays shown, so the load stopped before the hiding box.
        QTest::newRow("list past its end")
            << maker<WindowPage>() << std::string("windowLevel=3\nignoreMouse=1\n")
            << "cmbWindowLevel"
            << "chkIgnoreMouse" << false;
        // -1 is accepted as "nothing chosen" (see roundedNumbersAreAccepted), but -2 is refused,
        // and enableTooltips=1 never reaches its box.
        QTest::newRow("list before its start")
            << maker<ConfigPage>() << std::string("scrollWheelDirection=-2\nenableTooltips=1\n")
            << "cmbScrollWheelDirection"
            << "chkEnableTooltips" << false;
        // 6.5 rounds to 6, one past the last index 5. The widget still ends hidden, which shows
        // the hiding box was loaded before the hiding time list. No control is checked as
        // untouched.
        QTest::newRow("hiding time 6.5 rounds to 6")
            << maker<WindowPage>() << std::string("hidingTime=6.5\n") << "cmbHidingTime"
            << "" << true;
        // Only 0 and 1 are taken by a check box here. The Startup box keeps its design state, so
        // it loads after the double click box.
        QTest::newRow("check box 3")
            << maker<GeneralPage>() << std::string("gaugeFunctions=3\nstartup=1\n")
            << "chkGaugeFunctions"
            << "chkGenStartup" << false;
        QTest::newRow("check box -1")
            << maker<WindowPage>() << std::string("ignoreMouse=-1\n") << "chkIgnoreMouse"
            << "chkWidgetHidden" << false;
    }
    void valueOutsideTheControlStopsLoading() {
        QFETCH(PageMaker, make);
        QFETCH(std::string, lines);
        QFETCH(QString, refused);
        QFETCH(QString, untouched);
        QFETCH(bool, hidden);
        // Every row puts widgetHidden=1 in memory; the hidden column then shows whether the load
        // reached the hiding box before it stopped.
        start(lines, {{&q::SettingsValues::widgetHidden, "1"}});
        PreferencePage& p = open(make);
        try {
            p.loadFromSettings();
            QFAIL("the load went on");
        } catch (const q::AppError& error) {
            // The refusal is an AppError with number 380 and that exact text; any other outcome
            // fails the row.
            QCOMPARE(error.number, 380);
            QCOMPARE(error.what(), "Invalid property value");
        }
        auto* refusedControl = page->findChild<QWidget*>(refused);
        QVERIFY(refusedControl);
        // The refused control must still be in its design state: a list with nothing chosen, or a
        // box unticked.
        if (auto* list = qobject_cast<QComboBox*>(refusedControl))
            QCOMPARE(list->currentIndex(), -1);
        else
            QCOMPARE(qobject_cast<QCheckBox*>(refusedControl)->checkState(), Qt::Unchecked);
        // An empty name means the row has no control after the refused one to check.
        if (!untouched.isEmpty())
            QCOMPARE(page->findChild<QCheckBox*>(untouched)->checkState(), Qt::Unchecked);
        QCOMPARE(s->picture().isPictureHidden(), hidden);
    }

    void roundedNumbersAreAccepted_data() {
        QTest::addColumn<std::string>("hidingTime");
        QTest::addColumn<int>("position");
        // -1 clears the choice, 5.4 rounds down to 5, 2.5 rounds half to even and gives 2, and "3
        // minutes" is read by its leading number 3.
        QTest::newRow("-1 chooses nothing") << std::string("-1") << -1;
        QTest::newRow("5.4") << std::string("5.4") << 5;
        QTest::newRow("halves to even") << std::string("2.5") << 2;
        QTest::newRow("leading number") << std::string("3 minutes") << 3;
    }
    void roundedNumbersAreAccepted() {
        QFETCH(std::string, hidingTime);
        QFETCH(int, position);
        start({}, {{&q::SettingsValues::hidingTime, hidingTime}});
        open<WindowPage>();
        auto& list = control<QComboBox>("cmbHidingTime");
        // Starting from index 1 makes each expected position, including -1, a visible move made by
        // the load.
        list.setCurrentIndex(1); // a choice to move away from
        page->loadFromSettings();
        QCOMPARE(list.currentIndex(), position);
    }

    // Above 120 % the widget is at its largest; 5 % is the smallest it allows.
    void sizeSliderZoomsTheWidgetOnly_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("zoom");
        // End pushes the slider to 220 but the zoom stops at 1.2. Home gives 5 and zoom 0.05.
        // PageUp from the loaded 80 gives 90 and zoom 0.9.
        QTest::newRow("End: 220") << Qt::Key_End << 220 << 1.2;
        QTest::newRow("Home: 5") << Qt::Key_Home << 5 << 0.05;
        QTest::newRow("PageUp: 90") << Qt::Key_PageUp << 90 << 0.9;
    }
    void sizeSliderZoomsTheWidgetOnly() {
        QFETCH(Qt::Key, key);
        QFETCH(int, value);
        QFETCH(double, zoom);
        start("gaugeSize=80\n");
        PreferencePage& p = open<ConfigPage>();
        p.loadFromSettings();
        QSignalSpy changed(&p, &PreferencePage::changed);
        auto& slider = control<QSlider>("sliGaugeSize");
        press(slider, key);
        QCOMPARE(slider.value(), value);
        QCOMPARE(s->picture().zoom(), zoom);
        QVERIFY(!changed.isEmpty());
        // The slider zooms the widget and makes Save possible, but neither memory nor file leaves
        // the loaded "80".
        QCOMPARE(store().values().gaugeSize, std::string("80"));
        QCOMPARE(s->inFile("gaugeSize"), std::string("80"));
    }

    void opacitySliderSetsTheWidgetAndMemory() {
        start("opacity=80\n");
        PreferencePage& p = open<WindowPage>();
        p.loadFromSettings();
        QSignalSpy changed(&p, &PreferencePage::changed);
        // Home takes the slider to its minimum, 20: the widget's opacity becomes 0.2 and memory
        // becomes "20", while the file keeps "80".
        press(control<QSlider>("sliOpacity"), Qt::Key_Home);
        QCOMPARE(s->picture().opacity(), 0.2);
        QCOMPARE(store().values().opacity, std::string("20"));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(s->inFile("opacity"), std::string("80"));
    }

    void wheelDirectionFollowsTheList() {
        start("scrollWheelDirection=0\n");
        PreferencePage& p = open<ConfigPage>();
        p.loadFromSettings();
        QCOMPARE(s->picture().zoomDirection(), std::string("up"));
        QSignalSpy changed(&p, &PreferencePage::changed);
        // Down moves the list from "up" to "down". The widget follows at once, but memory keeps
        // "0" until Save gathers it.
        press(control<QComboBox>("cmbScrollWheelDirection"), Qt::Key_Down);
        QCOMPARE(s->picture().zoomDirection(), std::string("down"));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(store().values().scrollWheelDirection, std::string("0"));
    }

    // These boxes change their value in memory at once, never the file.
    void boxesThatSetMemory_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("box");
        QTest::addColumn<Key>("key");
        QTest::addColumn<std::string>("name");
        QTest::newRow("balloons") << maker<ConfigPage>() << "chkEnableBalloonTooltips"
                                  << &q::SettingsValues::enableBalloonTooltips
                                  << std::string("enableBalloonTooltips");
        QTest::newRow("taskbar") << maker<ConfigPage>() << "chkShowTaskbar"
                                 << &q::SettingsValues::showTaskbar << std::string("showTaskbar");
        QTest::newRow("ignore mouse")
            << maker<WindowPage>() << "chkIgnoreMouse" << &q::SettingsValues::ignoreMouse
            << std::string("ignoreMouse");
    }
    void boxesThatSetMemory() {
        QFETCH(PageMaker, make);
        QFETCH(QString, box);
        QFETCH(Key, key);
        QFETCH(std::string, name);
        // Each box starts from "0" in both the lines and memory, so the first click ticks it.
        start(name + "=0\n");
        open(make).loadFromSettings();
        auto& check = control<QCheckBox>(box.toLatin1().constData());
        click(check);
        QVERIFY(check.isChecked());
        QCOMPARE(store().value(key), std::string("1"));
        click(check);
        QCOMPARE(store().value(key), std::string("0"));
        // After three clicks memory holds "1" again, yet the file still holds the loaded "0".
        click(check);
        QCOMPARE(s->inFile(name), std::string("0"));
    }

    // The rest of this set waits for Save: a change only makes Save possible.
    void saveOnlyControls_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Key>("key");
        QTest::newRow("startup") << maker<GeneralPage>() << "chkGenStartup"
                                 << &q::SettingsValues::startup;
        QTest::newRow("double click")
            << maker<GeneralPage>() << "chkGaugeFunctions" << &q::SettingsValues::gaugeFunctions;
        QTest::newRow("tooltips") << maker<ConfigPage>() << "chkEnableTooltips"
                                  << &q::SettingsValues::enableTooltips;
        QTest::newRow("sounds") << maker<SoundsPage>() << "chkEnableSounds"
                                << &q::SettingsValues::enableSounds;
        QTest::newRow("window level")
            << maker<WindowPage>() << "cmbWindowLevel" << &q::SettingsValues::windowLevel;
        QTest::newRow("hiding time")
            << maker<WindowPage>() << "cmbHidingTime" << &q::SettingsValues::hidingTime;
    }
    void saveOnlyControls() {
        QFETCH(PageMaker, make);
        QFETCH(QString, name);
        QFETCH(Key, key);
        start();
        PreferencePage& p = open(make);
        p.loadFromSettings();
        const std::string before = store().value(key);
        const int repaints = s->picture().repaintRequests();
        QSignalSpy changed(&p, &PreferencePage::changed);
        QWidget* target = page->findChild<QWidget*>(name);
        QVERIFY(target);
        // A box is simply toggled once.
        if (auto* box = qobject_cast<QCheckBox*>(target)) {
            click(*box);
        } else if (auto* list = qobject_cast<QComboBox*>(target)) {
            // Home first puts the list at index 0, so the following Down is sure to move it, to
            // index 1, whatever position loading chose.
            press(*list, Qt::Key_Home);
            QCOMPARE(list->currentIndex(), 0);
            press(*list, Qt::Key_Down);
        } else {
            // Any other control is given one typed character.
            target->setFocus();
            QTest::keyClicks(target, "x");
        }
        QVERIFY(!changed.isEmpty());
        // The stored value must be unchanged and the widget not redrawn; the only effect is the
        // changed signal.
        QCOMPARE(store().value(key), before);
        QCOMPARE(s->picture().repaintRequests(), repaints);
    }

    void hidingWidgetHidesAndShowsAtOnce() {
        // The file says "0" but memory says "1", as after a hide earlier in the run; loading
        // follows memory.
        start("widgetHidden=0\n", {{&q::SettingsValues::widgetHidden, "1"}});
        open<WindowPage>().loadFromSettings();
        auto& box = control<QCheckBox>("chkWidgetHidden");
        QTimer& reveal = s->app().hideTimer().timer();
        // Loaded ticked: the widget is hidden as a menu hide would.
        QVERIFY(box.isChecked());
        QVERIFY(s->picture().isPictureHidden());
        QVERIFY(reveal.isActive());
        // Loading the ticked box writes "1" into the file, overwriting the "0" the file began
        // with.
        QCOMPARE(s->inFile("widgetHidden"), std::string("1"));

        // Unticking shows the widget at full opacity, stops the reveal timer, and sets
        // widgetHidden to "0" in both memory and file.
        click(box);
        QVERIFY(!s->picture().isPictureHidden());
        QCOMPARE(s->picture().opacity(), 1.0);
        QVERIFY(!reveal.isActive());
        QCOMPARE(store().values().widgetHidden, std::string("0"));
        QCOMPARE(s->inFile("widgetHidden"), std::string("0"));

        // Ticking again hides the widget, restarts the reveal timer and writes "1" to the file.
        click(box);
        QVERIFY(s->picture().isPictureHidden());
        QVERIFY(reveal.isActive());
        QCOMPARE(s->inFile("widgetHidden"), std::string("1"));
    }

    // What Save takes from each page: check boxes "0"/"1", sliders and list
    // positions as whole numbers, texts as they are.
    void gatheringForSave_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<std::string>("lines");
        QTest::addColumn<Action>("act");
        QTest::addColumn<Key>("key");
        QTest::addColumn<std::string>("gathered");
        using T = tst_prefs_pages_a;
        QTest::newRow("startup ticked")
            << maker<GeneralPage>() << std::string("startup=0\n")
            << Action([](T& t) { t.click(t.control<QCheckBox>("chkGenStartup")); })
            << &q::SettingsValues::startup << std::string("1");
        QTest::newRow("double click unticked")
            << maker<GeneralPage>() << std::string("gaugeFunctions=1\n")
            << Action([](T& t) { t.click(t.control<QCheckBox>("chkGaugeFunctions")); })
            << &q::SettingsValues::gaugeFunctions << std::string("0");
        QTest::newRow("size 220") << maker<ConfigPage>() << std::string("gaugeSize=80\n")
                                  << Action([](T& t) {
                                         t.press(t.control<QSlider>("sliGaugeSize"), Qt::Key_End);
                                     })
                                  << &q::SettingsValues::gaugeSize << std::string("220");
        // Without any action, the loaded 80.6 sits on the slider as 81, and that rounded number is
        // what Save takes.
        QTest::newRow("size as loaded, rounded")
            << maker<ConfigPage>() << std::string("gaugeSize=80.6\n") << Action([](T&) {})
            << &q::SettingsValues::gaugeSize << std::string("81");
        QTest::newRow("tooltips off")
            << maker<ConfigPage>() << std::string("enableTooltips=1\n")
            << Action([](T& t) { t.click(t.control<QCheckBox>("chkEnableTooltips")); })
            << &q::SettingsValues::enableTooltips << std::string("0");
        QTest::newRow("wheel down")
            << maker<ConfigPage>() << std::string("scrollWheelDirection=0\n") << Action([](T& t) {
                   t.press(t.control<QComboBox>("cmbScrollWheelDirection"), Qt::Key_Down);
               })
            << &q::SettingsValues::scrollWheelDirection << std::string("1");
        QTest::newRow("sounds off")
            << maker<SoundsPage>() << std::string("enableSounds=1\n")
            << Action([](T& t) { t.click(t.control<QCheckBox>("chkEnableSounds")); })
            << &q::SettingsValues::enableSounds << std::string("0");
        QTest::newRow("font size as loaded")
            << maker<FontsPage>() << std::string("prefsFontSize=8\n") << Action([](T&) {})
            << &q::SettingsValues::prefsFontSize << std::string("8");
        // End moves the window level from loaded index 1 to the last index, 2.
        QTest::newRow("window level on top")
            << maker<WindowPage>() << std::string("windowLevel=1\n")
            << Action([](T& t) { t.press(t.control<QComboBox>("cmbWindowLevel"), Qt::Key_End); })
            << &q::SettingsValues::windowLevel << std::string("2");
        // A list with nothing chosen gathers as "-1".
        QTest::newRow("hiding time none chosen")
            << maker<WindowPage>() << std::string("hidingTime=-1\n") << Action([](T&) {})
            << &q::SettingsValues::hidingTime << std::string("-1");
        QTest::newRow("opacity 100")
            << maker<WindowPage>() << std::string("opacity=50\n")
            << Action([](T& t) { t.press(t.control<QSlider>("sliOpacity"), Qt::Key_End); })
            << &q::SettingsValues::opacity << std::string("100");
        QTest::newRow("ignore mouse")
            << maker<WindowPage>() << std::string("ignoreMouse=0\n")
            << Action([](T& t) { t.click(t.control<QCheckBox>("chkIgnoreMouse")); })
            << &q::SettingsValues::ignoreMouse << std::string("1");
    }
    void gatheringForSave() {
        QFETCH(PageMaker, make);
        QFETCH(std::string, lines);
        QFETCH(Action, act);
        QFETCH(Key, key);
        QFETCH(std::string, gathered);
        start(lines);
        open(make).loadFromSettings();
        // The action runs on the loaded page, the same way a user would change the control.
        act(*this);
        // Memory is made to differ, so only the gathering can give the value.
        store().setInMemory(key, "stale");
        // The file value is read after the action but before gathering, so the check below proves
        // that gathering writes memory only.
        const std::string inFile = s->inFile(q::keyName(key));
        page->gatherIntoSettings();
        QCOMPARE(store().value(key), gathered);
        QCOMPARE(s->inFile(q::keyName(key)), inFile);
    }

    // At the page sizes of the classic window every control and note is
    // shown whole: inside the page, and no smaller than it needs.
    void controlsFitTheirPage_data() {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<int>("heightTwips");
        for (const PageFrame& frame : kPages)
            QTest::newRow(frame.name) << frame.make << frame.heightTwips;
    }
    void controlsFitTheirPage() {
        QFETCH(PageMaker, make);
        QFETCH(int, heightTwips);
        start();
        PreferencePage& p = open(make);
        p.loadFromSettings();
        // Resized from the open() size to this page's classic frame height, at the shared width.
        p.resize(context->pixelsX(kPageWidthTwips), context->pixelsY(heightTwips));
        // Posted events are delivered first so that pending layout requests run before the layout
        // is forced.
        QCoreApplication::sendPostedEvents();
        // Forcing the layout makes every control's geometry final before
        // testing::controlsThatDoNotFit measures it.
        p.layout()->activate();
        const QString faults = testing::controlsThatDoNotFit(p);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_prefs_pages_a)
#include "tst_prefs_pages_a.moc"
