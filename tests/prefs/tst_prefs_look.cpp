// How the preferences window looks and helps, over a running widget on a
// 1920x1080 screen at 96 DPI (15 twips per pixel): its two shades and the
// "Theme Colours" submenu, automatic selection following the desktop's
// colours, the tab pictures by shade and width, the font dialog, corner
// resizing and the fixed width, the plain tooltips and the help balloons.
#include "app/Application.h"
#include "core/Errors.h"
#include "prefs/BalloonHelp.h"
#include "prefs/PreferencePage.h"
#include "prefs/PreferencesWindow.h"
#include "prefs/TabButton.h"
#include "prefs/WindowTheme.h"
#include "settings/SettingsStore.h"
#include "tests/support/session.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <memory>

namespace {

constexpr int kTwipsPerPixel = 15;
enum Tab { General, Config, Fonts, Sounds, Position, Development, Window, About };
// The words the tab pictures' file names begin with, in strip order.
const char* const kPictureWords[] = {"general",  "config",      "font",    "sounds",
                                     "position", "development", "windows", "about"};
const int kResolutions[] = {600, 730, 834, 940, 1010};

int pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

// Each tab picture file in a colour of its own: blue tells the shade, red the
// resolution, green a pressed picture. The pictures are JPEG, so colours
// are compared within a tolerance.
QColor pictureColour(const QString& shade, int resolution, bool pressed) {
    const int red =
        40 * (1 + int(std::find(std::begin(kResolutions), std::end(kResolutions), resolution) -
                      std::begin(kResolutions)));
    return QColor(red, pressed ? 160 : 0, shade == QLatin1String("dark") ? 220 : 60);
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}

QColor colourOf(const QLabel* picture) {
    const QImage image = picture->pixmap().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// A point of a control where none of its children is, so a mouse move there
// is the control's own.
QPoint bareSpot(QWidget* control) {
    for (int y = 2; y < control->height() - 2; y += 3)
        for (int x = 2; x < control->width() - 2; x += 3)
            if (!control->childAt(x, y))
                return {x, y};
    qFatal("no bare spot on %s", qPrintable(control->objectName()));
    return {};
}

// The file's text with one key's line replaced (a hand edit while the program
// runs).
void editKeyInFile(const std::string& file, const QString& key, const QString& value) {
    QFile f(QString::fromStdString(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    f.close();
    for (QString& line : lines)
        if (line.startsWith(key + '=', Qt::CaseInsensitive))
            line = key + '=' + value;
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join('\n').toUtf8());
}

// The application's palette with another button colour, as a desktop colour
// scheme change brings it; the old palette back at the end.
class DesktopColours {
public:
    DesktopColours() : saved_(QApplication::palette()) {}
    ~DesktopColours() { QApplication::setPalette(saved_); }
    // told: Qt tells the windows with the next turn of the event loop;
    // without it, only a poll can see the change.
    void setButton(const QColor& colour, bool told = true) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Button, colour);
        QApplication::setPalette(palette);
        if (told)
            QCoreApplication::processEvents();
    }

private:
    QPalette saved_;
};

} // namespace

class tst_prefs_look : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Session> s;

    PreferencesWindow& window() { return s->app().preferences(); }
    SettingsStore& store() { return s->app().store(); }
    WindowTheme& theme() { return window().theme(); }
    template <class T = QWidget> T* control(const char* name) {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QAction* item(const char* name) { return window().popupMenu()->findChild<QAction*>(name); }
    // A click on the box of a check box (its caption may end well before
    // the control does).
    void tick(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Starts the program on these settings and shows the window.
    void open(const std::string& lines) {
        s->start(lines);
        window().showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void writePictures(const QStringList& shades) {
        const QString folder = QString::fromStdString(s->program.file("Resources/images"));
        QDir().mkpath(folder);
        for (const QString& shade : shades)
            for (const char* key : kPictureWords)
                for (const int resolution : kResolutions)
                    for (const bool pressed : {false, true}) {
                        QImage image(20, 20, QImage::Format_RGB32);
                        image.fill(pictureColour(shade, resolution, pressed));
                        image.save(QStringLiteral("%1/%2-icon-%3-%4%5.jpg")
                                       .arg(folder, key, shade)
                                       .arg(resolution)
                                       .arg(pressed ? "-clicked" : ""));
                    }
    }
    // Every tab shows the pictures of this shade, its icons at this
    // resolution.
    void verifyPictures(const QString& shade, int resolution) {
        for (int i = 0; i < PreferencesWindow::kTabCount; ++i) {
            const TabButton* tab = window().tabButton(i);
            QVERIFY2(near(colourOf(tab->icon()), pictureColour(shade, resolution, false)),
                     qPrintable(tab->objectName()));
            QVERIFY2(near(colourOf(tab->pressedIcon()), pictureColour(shade, 600, true)),
                     qPrintable(tab->objectName()));
        }
    }
    // The colours a shade gives: the window, a button, a check box and a
    // label take it; a text box and a list keep their own.
    void verifyShade(const QColor& colour) {
        QCOMPARE(window().palette().color(QPalette::Window), colour);
        QCOMPARE(control("btnSave")->palette().color(QPalette::Button), colour);
        QCOMPARE(control("chkEnableResizing")->palette().color(QPalette::Window), colour);
        QCOMPARE(control("lblAsterix")->palette().color(QPalette::Window), colour);
        QCOMPARE(control("fraGeneral")->palette().color(QPalette::Window), colour);
        QCOMPARE(control("sliOpacity")->palette().color(QPalette::Window), colour);
        QCOMPARE(control("txtAboutText")->palette().color(QPalette::Base), colour);
        QVERIFY(control("txtDblClickCommand")->palette().color(QPalette::Base) != colour);
        // What the user sees: the window's bare background in the colour.
        const QImage shot = window().grab().toImage();
        QCOMPARE(shot.pixelColor(2, shot.height() - 2), colour);
    }

private slots:
    void init() {
        s = std::make_unique<testing::Session>();
        BalloonHelp::destroyCurrent();
    }
    void cleanup() {
        BalloonHelp::destroyCurrent();
        s.reset();
    }

    // ---- shades ------------------------------------------------------------

    void shadeFollowsSkinTheme_data() {
        QTest::addColumn<QString>("skinTheme");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << "dark" << true;
        QTest::newRow("light") << "light" << false;
        QTest::newRow("Light (letter case counts)") << "Light" << false;
        QTest::newRow("DARK (letter case counts)") << "DARK" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("x") << "x" << false;
    }
    void shadeFollowsSkinTheme() {
        QFETCH(QString, skinTheme);
        QFETCH(bool, dark);
        open("lastSelectedTab=general\n");
        writePictures({"dark", "light"});
        // The next load reads the value in memory as it is (an empty one too,
        // which the start would have given its default).
        window().unload();
        store().setInMemory(&q::SettingsValues::skinTheme, skinTheme.toStdString());
        window().showWindow();

        verifyShade(dark ? WindowTheme::kDark : WindowTheme::kLight);
        QCOMPARE(item("mnuDark")->isChecked(), dark);
        QCOMPARE(item("mnuLight")->isChecked(), !dark);
        QVERIFY(!item("mnuAuto")->isChecked());
        QCOMPARE(item("mnuLight")->text(), QStringLiteral("Light Theme Enable"));
        QCOMPARE(item("mnuDark")->text(), QStringLiteral("High Contrast Theme Enable"));
        QCOMPARE(item("mnuAuto")->text(), QStringLiteral("Auto Theme Selection"));
        verifyPictures(dark ? "dark" : "light", 600);
        // skinTheme is written as it stood.
        QCOMPARE(QString::fromStdString(s->inFile("skinTheme")), skinTheme);
        QVERIFY(!theme().isAutomatic());
    }

    void themeSubmenu_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("captions"); // light, dark, auto
        QTest::addColumn<QString>("marks");        // light, dark, auto as 0/1
        QTest::addColumn<QString>("skinTheme");    // in the file
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("box");   // the last message box, if any
        QTest::addColumn<QColor>("button"); // the desktop's button colour
        const QColor modern(239, 239, 239);
        const QColor classic = WindowTheme::kClassicButtonFace;
        const QString enabled = QStringLiteral(
            "Auto Theme Selection Enabled. If the o/s theme changes the utility should "
            "automatically skin the utility to suit the theme.");
        const QString autoOff = QStringLiteral("Auto Theme Disabled - Click to Enable");
        const QString autoOn = QStringLiteral("Auto Theme Enabled - Click to Disable");
        QTest::newRow("Light") << QStringList{"mnuLight"}
                               << QStringList{"Light Theme Enabled", "Dark Theme Enable", autoOff}
                               << "100"
                               << "light" << false << "" << modern;
        QTest::newRow("Dark") << QStringList{"mnuDark"}
                              << QStringList{"Light Theme Enable", "Dark Theme Enabled", autoOff}
                              << "010"
                              << "dark" << true << "" << modern;
        // Buttons not of the classic grey: light. skinTheme in the file keeps
        // the user's own choice; automatic selection is not remembered.
        QTest::newRow("Auto on") << QStringList{"mnuDark", "mnuAuto"}
                                 << QStringList{"Light Theme Enabled", "Dark Theme Enable", autoOn}
                                 << "101"
                                 << "dark" << false << enabled << modern;
        // The classic grey: dark, and the captions say so.
        QTest::newRow("Auto on, classic grey")
            << QStringList{"mnuAuto"}
            << QStringList{"Light Theme Enable", "Dark Theme Enabled", autoOn} << "011"
            << "light" << true << enabled << classic;
        QTest::newRow("Auto on, then off: the shade stays")
            << QStringList{"mnuDark", "mnuAuto", "mnuAuto"}
            << QStringList{"Light Theme Enabled", "Dark Theme Enable", autoOff} << "100"
            << "dark" << false << "Automatic Theme Selection is now Disabled" << modern;
        QTest::newRow("Auto on, then Dark")
            << QStringList{"mnuAuto", "mnuDark"}
            << QStringList{"Light Theme Enable", "Dark Theme Enabled", autoOff} << "010"
            << "dark" << true << enabled << modern;
    }
    void themeSubmenu() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, captions);
        QFETCH(QString, marks);
        QFETCH(QString, skinTheme);
        QFETCH(bool, dark);
        QFETCH(QString, box);
        QFETCH(QColor, button);
        DesktopColours desktop;
        desktop.setButton(button);
        open("lastSelectedTab=general\nskinTheme=light\n");
        for (const QString& name : clicks)
            item(qPrintable(name))->trigger();

        QCOMPARE(item("mnuLight")->text(), captions[0]);
        QCOMPARE(item("mnuDark")->text(), captions[1]);
        QCOMPARE(item("mnuAuto")->text(), captions[2]);
        QCOMPARE(item("mnuLight")->isChecked(), marks[0] == '1');
        QCOMPARE(item("mnuDark")->isChecked(), marks[1] == '1');
        QCOMPARE(item("mnuAuto")->isChecked(), marks[2] == '1');
        QCOMPARE(theme().isAutomatic(), marks[2] == '1');
        QCOMPARE(QString::fromStdString(s->inFile("skinTheme")), skinTheme);
        verifyShade(dark ? WindowTheme::kDark : WindowTheme::kLight);
        const auto& shown = s->doubles.messageBox->shown;
        if (box.isEmpty()) {
            QVERIFY(shown.empty());
        } else {
            QVERIFY(!shown.empty());
            QCOMPARE(QString::fromStdString(shown.back().text), box);
            QVERIFY(shown.back().buttons == platform::Buttons::Ok);
        }
    }

    void automaticSelectionFollowsTheDesktop() {
        DesktopColours desktop;
        desktop.setButton(QColor(239, 239, 239));
        open("lastSelectedTab=general\nskinTheme=light\n");
        writePictures({"dark", "light"});
        item("mnuAuto")->trigger();
        QVERIFY(theme().isAutomatic());
        QCOMPARE(theme().timer().interval(), 10000);
        verifyShade(WindowTheme::kLight);

        // The desktop turns to the classic grey: the next poll makes it dark.
        desktop.setButton(WindowTheme::kClassicButtonFace, false);
        verifyShade(WindowTheme::kLight);
        theme().poll();
        verifyShade(WindowTheme::kDark);
        QVERIFY(item("mnuDark")->isChecked());
        verifyPictures("dark", 600);
        QCOMPARE(store().values().skinTheme, std::string("dark"));

        // Polls with nothing changed do nothing: no picture is loaded again
        // and the file is not written (a hand edit of skinTheme stays).
        QSignalSpy loads(window().tabButton(General), &TabButton::picturesLoaded);
        editKeyInFile(s->config.settingsFile(), "skinTheme", "handmade");
        theme().poll();
        theme().poll();
        QCOMPARE(loads.count(), 0);
        QCOMPARE(s->inFile("skinTheme"), std::string("handmade"));
        verifyShade(WindowTheme::kDark);

        // Qt's word of a change is enough, without waiting for the poll:
        // light again, written.
        desktop.setButton(QColor(250, 250, 250));
        verifyShade(WindowTheme::kLight);
        verifyPictures("light", 600);
        QCOMPARE(loads.count(), 1);
        QCOMPARE(s->inFile("skinTheme"), std::string("dark"));

        // Off: a desktop change is no longer followed.
        item("mnuAuto")->trigger();
        desktop.setButton(WindowTheme::kClassicButtonFace);
        theme().poll();
        verifyShade(WindowTheme::kLight);

        // Close ends automatic selection with the window.
        item("mnuAuto")->trigger();
        QVERIFY(theme().isAutomatic());
        QTest::mouseClick(control<QPushButton>("btnCancel"), Qt::LeftButton);
        QVERIFY(!theme().isAutomatic());
    }

    // ---- tab pictures --------------------------------------------------------

    void iconResolutionByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("resolution");
        QTest::newRow("9090") << 9090 << 600;
        QTest::newRow("10499") << 10499 << 600;
        QTest::newRow("10500") << 10500 << 730;
        QTest::newRow("11999") << 11999 << 730;
        QTest::newRow("12000") << 12000 << 834;
        QTest::newRow("13499") << 13499 << 834;
        QTest::newRow("13500") << 13500 << 940;
        QTest::newRow("14999") << 14999 << 940;
        QTest::newRow("15000") << 15000 << 1010;
        QTest::newRow("30000") << 30000 << 1010;
    }
    void iconResolutionByWidth() {
        QFETCH(int, width);
        QFETCH(int, resolution);
        QCOMPARE(WindowTheme::iconResolutionForWidth(width), resolution);
    }

    void missingPicturesKeepThePictureTheButtonHad() {
        open("lastSelectedTab=general\nskinTheme=dark\n");
        writePictures({"dark", "light"});
        item("mnuDark")->trigger();
        verifyPictures("dark", 600);
        s->program.remove("Resources/images/general-icon-light-600.jpg");
        s->program.remove("Resources/images/about-icon-light-600-clicked.jpg");

        item("mnuLight")->trigger();
        const TabButton* general = window().tabButton(General);
        const TabButton* about = window().tabButton(About);
        QVERIFY(near(colourOf(general->icon()), pictureColour("dark", 600, false)));
        QVERIFY(near(colourOf(general->pressedIcon()), pictureColour("light", 600, true)));
        QVERIFY(near(colourOf(about->icon()), pictureColour("light", 600, false)));
        QVERIFY(near(colourOf(about->pressedIcon()), pictureColour("dark", 600, true)));
        QVERIFY(
            near(colourOf(window().tabButton(Config)->icon()), pictureColour("light", 600, false)));
        QVERIFY(s->doubles.messageBox->shown.empty());
    }

    // ---- corner resizing and the fixed width -----------------------------------

    void fixedWidthRule_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kept");
        QTest::newRow("as designed") << 9090 << 9090;
        QTest::newRow("9087 stays") << 9087 << 9087;
        QTest::newRow("9085 stays") << 9085 << 9085;
        QTest::newRow("9084 springs back") << 9084 << 9090;
        QTest::newRow("9100 springs back") << 9100 << 9090;
        QTest::newRow("the strip's 8985") << 8985 << 9090;
    }
    void fixedWidthRule() {
        QFETCH(int, width);
        QFETCH(int, kept);
        QCOMPARE(PreferencesWindow::fixedWidthTwips(width), kept);
    }

    void fixedWindowHasTheDesignedWidth() {
        open("lastSelectedTab=sounds\n");
        // No frame offscreen: the window's width is all the window's.
        QCOMPARE(window().frameGeometry().width(), pixels(9090));
        QCOMPARE(window().minimumWidth(), window().maximumWidth());
    }

    void cornerResizingScalesFromTheRecordedSizes() {
        open("lastSelectedTab=about\nformXPos=1500\nformYPos=1200\n");
        writePictures({"dark", "light"});
        auto* box = control<QCheckBox>("chkEnableResizing");
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Enable Corner Resize"));
        QLabel* image = window().tabButton(General)->icon();
        auto* help = control<QPushButton>("btnHelp");
        auto* list = control<QComboBox>("cmbWindowLevel");
        const QSize imageBefore = image->size();
        const double helpType = help->font().pointSizeF();
        const int heightBefore = window().height();

        tick(box);
        QVERIFY(window().isCornerResizing());
        QCOMPARE(box->text(), QStringLiteral("Disable Corner Resizing"));
        // Every page as large as the About page.
        QCOMPARE(window().page(General)->size(), window().page(About)->size());
        QVERIFY(window().minimumHeight() < window().maximumHeight());

        // Dragged to 12000 twips high (frame and all): 12000 x 9090 / 11055
        // wide.
        const int frameHeight = window().frameGeometry().height() - window().height();
        const auto dragTo = [&](int twips) {
            window().resize(window().width(), pixels(twips) - frameHeight);
            QTRY_COMPARE(window().frameGeometry().height(), pixels(twips));
        };
        dragTo(12000);
        QVERIFY(std::abs(window().frameGeometry().width() * kTwipsPerPixel - 9867) <=
                kTwipsPerPixel);
        const double vertical = double(window().height()) / heightBefore;
        QCOMPARE(image->width(), image->height());
        QVERIFY(image->width() > imageBefore.width());
        QVERIFY(std::abs(help->font().pointSizeF() - helpType * vertical) < 0.01);
        // The type size in use, on the Fonts page.
        auto* current = control<QLineEdit>("txtPrefsFontCurrentSize");
        QVERIFY(std::abs(current->text().toDouble() - current->font().pointSizeF()) < 0.01);
        QVERIFY(std::abs(current->font().pointSizeF() - 8 * vertical) < 0.01);
        // A list keeps the height its type gives it.
        window().switchToTab(Window);
        QTRY_COMPARE(list->height(), list->sizeHint().height());
        window().switchToTab(About);
        verifyPictures("dark", 600);
        const double typeAt12000 = help->font().pointSizeF();

        // Wider pictures for a wider window; scaling always from the record.
        dragTo(16500);
        QVERIFY(window().frameGeometry().width() * kTwipsPerPixel >= 13500);
        verifyPictures("dark", 940);
        dragTo(12000);
        QCOMPARE(help->font().pointSizeF(), typeAt12000);
        QCOMPARE(image->width(), image->height());

        // Off: the window loads again, where it was saved, at its fixed size.
        window().move(300, 200);
        tick(box);
        QVERIFY(!window().isCornerResizing());
        QVERIFY(!box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Enable Corner Resizing"));
        QVERIFY(window().isShowing());
        QCOMPARE(window().pos(), QPoint(300, 200));
        QCOMPARE(s->inFile("formXPos"), std::string("4500"));
        QCOMPARE(window().height(), heightBefore);
        QCOMPARE(window().frameGeometry().width(), pixels(9090));
        QCOMPARE(window().page(General)->height(), pixels(3422));
        QCOMPARE(window().page(About)->height(), pixels(8580));
        QCOMPARE(help->font().pointSizeF(), helpType);
        QCOMPARE(image->size(), imageBefore);
        QVERIFY(!control("txtPrefsFontCurrentSize")->isVisible());
        QCOMPARE(window().minimumWidth(), window().maximumWidth());
    }

    // ---- the font dialog -------------------------------------------------------

    void fontDialog_data() {
        QTest::addColumn<double>("chosenSize"); // 0: cancelled
        QTest::addColumn<QString>("size");      // stored
        QTest::newRow("10.5 points: 10") << 10.5 << "10";
        QTest::newRow("11.5 points: 12") << 11.5 << "12";
        QTest::newRow("9 points") << 9.0 << "9";
        QTest::newRow("cancelled: the old values, rounded") << 0.0 << "11";
    }
    void fontDialog() {
        QFETCH(double, chosenSize);
        QFETCH(QString, size);
        open("lastSelectedTab=fonts\nprefsFont=Liberation Serif\nprefsFontSize=11.4\n"
             "prefsFontItalics=false\nprefsFontColour=255\n");
        const bool cancelled = chosenSize == 0;
        if (!cancelled)
            s->doubles.fileDialog->fontAnswers.push_back({"DejaVu Sans", chosenSize, true});
        auto* label = control<QLabel>("lblFontsTab0");
        auto* save = control<QPushButton>("btnSave");
        QCOMPARE(label->font().family(), QStringLiteral("Liberation Serif"));
        save->setEnabled(false);

        QTest::mouseClick(control<QPushButton>("btnPrefsFont"), Qt::LeftButton);
        QVERIFY(save->isEnabled());
        // Opened on the one face, with the stored size and style.
        const auto& calls = s->doubles.fileDialog->fontCalls;
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls.back().family, std::string("Vivuvuded Evivi VI"));
        QCOMPARE(calls.back().pointSize, 11.0);
        QVERIFY(!calls.back().italic);

        const QString family = cancelled ? "Liberation Serif" : "DejaVu Sans";
        QCOMPARE(QString::fromStdString(s->inFile("prefsFont")), family);
        QCOMPARE(QString::fromStdString(s->inFile("prefsFontSize")), size);
        QCOMPARE(s->inFile("prefsFontItalics"), std::string(cancelled ? "False" : "True"));
        QCOMPARE(s->inFile("PrefsFontColour"), std::string("255"));
        QCOMPARE(control<QLineEdit>("txtPrefsFont")->text(), family);
        QCOMPARE(control<QLineEdit>("txtPrefsFontSize")->text(), size);
        QCOMPARE(control<QLineEdit>("txtPrefsFont")->font().family(), family);

        // The window's text in the choice; buttons keep their text colour.
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().italic(), !cancelled);
        auto* box = control<QCheckBox>("chkEnableResizing");
        QCOMPARE(box->font().family(), family);
        QCOMPARE(box->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(save->font().family(), family);
        QVERIFY(save->palette().color(QPalette::ButtonText) != QColor(255, 0, 0));
        if (!cancelled)
            QCOMPARE(label->font().pointSize(), size.toInt());
    }

    void fontSettingThatIsNotAFlagStopsBeforeTheDialog() {
        open("lastSelectedTab=fonts\nprefsFontColour=0\n");
        store().setInMemory(&q::SettingsValues::prefsFontItalics, "maybe");
        QTest::mouseClick(control<QPushButton>("btnPrefsFont"), Qt::LeftButton);
        QVERIFY(s->doubles.fileDialog->fontCalls.empty());
        const auto& shown = s->doubles.messageBox->shown;
        QVERIFY(!shown.empty());
        QCOMPARE(shown.back().text, std::string("Error 13 (Type mismatch) in procedure "
                                                "btnPrefsFont_Click of Form velmarPrefs"));
    }

    // ---- tooltips --------------------------------------------------------------

    void plainTooltipsFollowEnableTooltipsAtLoadAndSave() {
        open("lastSelectedTab=position\nenableTooltips=1\nprefsFont=DejaVu Sans\n"
             "prefsFontSize=13\n");
        QCOMPARE(control("btnSave")->toolTip(),
                 QStringLiteral("Save the changes you have made to the preferences"));
        QCOMPARE(control("imgGeneral")->toolTip(), QStringLiteral("Opens the general tab"));
        QCOMPARE(control("lblWindowButton")->toolTip(), QStringLiteral("Opens the Window tab"));
        QCOMPARE(control("cmbHidingTime")->toolTip(), QStringLiteral("."));
        QCOMPARE(control("sliOpacity")->toolTip(),
                 QStringLiteral("Set the transparency of the program. Any change in opacity "
                                "takes place instantly."));
        QVERIFY(control("lblPosition6")->toolTip().startsWith("Tablets only."));
        QCOMPARE(s->picture().toolTip(),
                 QStringLiteral("Use CTRL+mouse scrollwheel up/down to resize."));
        QCOMPARE(QToolTip::font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QToolTip::font().pointSize(), 13);

        // Unticked: nothing changes until Save.
        window().switchToTab(Config);
        tick(control<QCheckBox>("chkEnableTooltips"));
        QCOMPARE(control("btnSave")->toolTip(),
                 QStringLiteral("Save the changes you have made to the preferences"));
        QTest::mouseClick(control<QPushButton>("btnSave"), Qt::LeftButton);
        QCOMPARE(s->inFile("enableTooltips"), std::string("0"));
        for (const char* name :
             {"btnSave", "imgGeneral", "imgAboutClicked", "chkGenStartup", "sliGaugeSize",
              "cmbHidingTime", "btnPrefsFont", "lblFontsTab7", "chkEnableResizing"})
            QVERIFY2(control(name)->toolTip().isEmpty(), name);
        // The Window tab's caption and the Position page's long note keep
        // theirs.
        QCOMPARE(control("lblWindowButton")->toolTip(), QStringLiteral("Opens the Window tab"));
        QVERIFY(control("lblPosition6")->toolTip().startsWith("Tablets only."));
        QVERIFY(s->picture().toolTip().isEmpty());
    }

    void balloonGates_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title"); // empty: no balloon
        // enableTooltips "0", enableBalloonTooltips "1".
        QTest::newRow("General") << int(General) << "fraGeneral"
                                 << "Help on Essential Configuration";
        QTest::newRow("General inner") << int(General) << "fraGeneralInner"
                                       << "Help on Essential Configuration";
        QTest::newRow("Configuration") << int(Config) << "fraConfig"
                                       << "";
        QTest::newRow("Configuration inner") << int(Config) << "fraConfigInner"
                                             << "";
        QTest::newRow("Position") << int(Position) << "fraPosition"
                                  << "";
        QTest::newRow("Position inner") << int(Position) << "fraPositionInner"
                                        << "Help on Tablet Positioning";
        QTest::newRow("Development") << int(Development) << "fraDevelopment"
                                     << "Help on the Development Tab";
        QTest::newRow("Development inner") << int(Development) << "fraDevelopmentInner"
                                           << "Help on the Development Tab";
        QTest::newRow("Fonts") << int(Fonts) << "fraFonts"
                               << "Help on Setting the Fonts";
        QTest::newRow("Fonts inner") << int(Fonts) << "fraFontsInner"
                                     << "Help on Setting the Fonts";
        QTest::newRow("current type size") << int(Fonts) << "txtPrefsFontCurrentSize"
                                           << "Help on Setting the Font size Dynamically";
        QTest::newRow("Sounds") << int(Sounds) << "fraSounds"
                                << "";
        QTest::newRow("Sounds inner") << int(Sounds) << "fraSoundsInner"
                                      << "";
        QTest::newRow("Window") << int(Window) << "fraWindow"
                                << "";
        QTest::newRow("Window inner") << int(Window) << "fraWindowInner"
                                      << "";
        QTest::newRow("About") << int(About) << "fraAbout"
                               << "";
        QTest::newRow("corner resizing") << int(About) << "chkEnableResizing"
                                         << "";
    }
    void balloonGates() {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QString, title);
        open("lastSelectedTab=general\nenableTooltips=0\nenableBalloonTooltips=1\n");
        // No plain tooltips, none on the widget either.
        QVERIFY(control("btnSave")->toolTip().isEmpty());
        QVERIFY(control("imgGeneral")->toolTip().isEmpty());
        QVERIFY(s->picture().toolTip().isEmpty());
        window().switchToTab(tab);
        if (name == "txtPrefsFontCurrentSize")
            window().setCornerResizing(true);
        QWidget* target = control(qPrintable(name));
        QVERIFY(target->isVisible());
        QTest::mouseMove(target, bareSpot(target));

        BalloonHelp* balloon = BalloonHelp::current();
        if (title.isEmpty()) {
            QVERIFY(!balloon || balloon->control() != target);
            return;
        }
        QVERIFY(balloon);
        QCOMPARE(balloon->control(), target);
        QCOMPARE(balloon->title(), title);
        for (const QString& line : balloon->text().split('\n'))
            QVERIFY(line.size() <= 50);
        QCOMPARE(balloon->delayTimer().interval(), 600);
        QCOMPARE(balloon->visibleTimer().interval(), 7500);
        // The checkbox that sets the gate acts at once, before any Save.
        BalloonHelp::destroyCurrent();
        window().switchToTab(Config);
        tick(control<QCheckBox>("chkEnableBalloonTooltips"));
        QCOMPARE(store().values().enableBalloonTooltips, std::string("0"));
        window().switchToTab(tab);
        QTest::mouseMove(target, bareSpot(target) + QPoint(1, 1));
        QVERIFY(!BalloonHelp::current());
    }

    void oneBalloonAFrame() {
        open("lastSelectedTab=general\nenableTooltips=1\nenableBalloonTooltips=1\n");
        QWidget* general = control("fraGeneralInner");
        const QPoint spot = bareSpot(general);
        QTest::mouseMove(general, spot);
        QPointer<BalloonHelp> first = BalloonHelp::current();
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        // Shown once the mouse rests, pointing at it.
        QTRY_VERIFY(first->isVisible());
        QCOMPARE(first->anchor(), general->mapToGlobal(spot));
        // Its tail touches that point, from below or from above.
        const QRect shape = first->geometry();
        QVERIFY(shape.top() == first->anchor().y() || shape.bottom() + 1 == first->anchor().y());
        QVERIFY(shape.left() <= first->anchor().x() && first->anchor().x() <= shape.right());
        // The tail is part of the balloon's shape, filled as its body is.
        const QPoint tail(first->anchor().x() - shape.left(),
                          shape.top() == first->anchor().y() ? 9 : shape.height() - 9);
        QVERIFY(first->mask().contains(tail));
        const QImage drawn = first->grab().toImage();
        QCOMPARE(drawn.pixelColor(tail), first->palette().color(QPalette::ToolTipBase));
        QVERIFY(first->visibleTimer().isActive());

        // Back and forth over the same frame: the same balloon.
        for (int i = 0; i < 4; ++i)
            QTest::mouseMove(general, spot + QPoint(i % 2 ? 3 : 0, 1));
        QCOMPARE(BalloonHelp::current(), first.data());

        // Another page's frame: the old balloon goes, a new one comes.
        window().switchToTab(Config);
        QWidget* config = control("fraConfigInner");
        QTest::mouseMove(config, bareSpot(config));
        QVERIFY(!first);
        QVERIFY(BalloonHelp::current());
        QCOMPARE(BalloonHelp::current()->control(), config);
        QCOMPARE(BalloonHelp::current()->title(), QStringLiteral("Help on Configuration"));

        // Closing the window takes it away.
        QPointer<BalloonHelp> second = BalloonHelp::current();
        QTest::mouseClick(control<QPushButton>("btnCancel"), Qt::LeftButton);
        QVERIFY(!second);
    }
};

QTEST_MAIN(tst_prefs_look)
#include "tst_prefs_look.moc"
