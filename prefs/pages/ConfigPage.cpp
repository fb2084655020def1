/*
 * Builds the Configuration page's slider, list and three check boxes in the shared page grid and
 * ties them to the settings store. fillLists puts the wheel directions into the list without
 * choosing one, loadFromSettings then sets every control from the current settings values, and
 * gatherIntoSettings copies all five back into the store's memory. The size and direction handlers
 * also act on the host's picture at once, and the balloon and taskbar handlers on the store, but
 * only while context_.actsOutside() holds. Every handler emits changed whether or not it acted.
 */
#include "prefs/pages/ConfigPage.h"

#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

using namespace settingcontrols;

ConfigPage::ConfigPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraConfig"), QStringLiteral("Configuration"), parent),
      sliGaugeSize_(new QSlider(Qt::Horizontal)), cmbScrollWheelDirection_(new QComboBox),
      chkEnableTooltips_(new QCheckBox(QStringLiteral("Enable Tooltips on all Controls"))),
      chkEnableBalloonTooltips_(
          new QCheckBox(QStringLiteral("Enable Balloon Tooltips on all Controls *"))),
      chkShowTaskbar_(new QCheckBox(QStringLiteral("Show Widget in Taskbar"))) {
    sliGaugeSize_->setObjectName(QStringLiteral("sliGaugeSize"));
    cmbScrollWheelDirection_->setObjectName(QStringLiteral("cmbScrollWheelDirection"));
    chkEnableTooltips_->setObjectName(QStringLiteral("chkEnableTooltips"));
    chkEnableBalloonTooltips_->setObjectName(QStringLiteral("chkEnableBalloonTooltips"));
    chkShowTaskbar_->setObjectName(QStringLiteral("chkShowTaskbar"));

    // The range is a percentage of the picture's original size, 5 to 220, matching the first and
    // last tick labels laid out below; sizeChanged divides the value by 100.
    sliGaugeSize_->setRange(5, 220);
    sliGaugeSize_->setPageStep(10);
    // The list keeps the width of its longest item and does not stretch with the grid.
    cmbScrollWheelDirection_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbScrollWheelDirection_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    QGridLayout* grid = pagelayout::innerGrid(*this);
    pagelayout::addRow(*grid, QStringLiteral("Gauge Size :"),
                       {pagelayout::scaledSlider(sliGaugeSize_, {{5, QStringLiteral("5")},
                                                                 {50, QStringLiteral("50")},
                                                                 {90, QStringLiteral("90")},
                                                                 {130, QStringLiteral("130")},
                                                                 {180, QStringLiteral("180")},
                                                                 {220, QStringLiteral("220 (%)")}}),
                        pagelayout::note(QStringLiteral(
                            "Adjust to a percentage of the original size. You can also use "
                            "Ctrl+Mousewheel. Immediate. *"))});
    pagelayout::addRow(*grid, QStringLiteral("Mouse Wheel Resize :"),
                       {cmbScrollWheelDirection_,
                        pagelayout::note(QStringLiteral(
                            "The scroll-wheel resizing direction can be determined here. The "
                            "direction chosen causes the image to grow. *"))});
    // The three check boxes share one row that has no caption.
    pagelayout::addRow(*grid, QString(),
                       {chkEnableTooltips_, chkEnableBalloonTooltips_, chkShowTaskbar_});
    pagelayout::finish(*grid);

    // Size and direction go through their own handlers so that they can reach the picture, while
    // the plain tooltip box only marks the page changed.
    connect(sliGaugeSize_, &QSlider::valueChanged, this, &ConfigPage::sizeChanged);
    connect(cmbScrollWheelDirection_, &QComboBox::currentIndexChanged, this,
            &ConfigPage::wheelDirectionChosen);
    connect(chkEnableTooltips_, &QCheckBox::stateChanged, this, &PreferencePage::changed);
    connect(chkEnableBalloonTooltips_, &QCheckBox::stateChanged, this,
            &ConfigPage::balloonTooltipsClicked);
    connect(chkShowTaskbar_, &QCheckBox::stateChanged, this, &ConfigPage::taskbarClicked);
}

const QStringList& ConfigPage::wheelDirections() {
    static const QStringList directions{QStringLiteral("up"), QStringLiteral("down")};
    return directions;
}

void ConfigPage::fillLists() {
    // A combo box chooses its first item by itself; the list stays unchosen,
    // and the widget untouched, until loading chooses.
    const QSignalBlocker quiet(cmbScrollWheelDirection_);
    cmbScrollWheelDirection_->addItems(wheelDirections());
    cmbScrollWheelDirection_->setCurrentIndex(-1);
}

// Reads the values through context_.settings() and changes nothing in the store; loadList relies
// on the items that fillLists put into the list.
void ConfigPage::loadFromSettings() {
    const q::SettingsValues& s = context_.settings();
    loadSlider(*sliGaugeSize_, s.gaugeSize);
    loadList(*cmbScrollWheelDirection_, s.scrollWheelDirection);
    loadCheckBox(*chkEnableTooltips_, s.enableTooltips);
    loadCheckBox(*chkEnableBalloonTooltips_, s.enableBalloonTooltips);
    loadCheckBox(*chkShowTaskbar_, s.showTaskbar);
}

// Only the in-memory values change here; nothing in this method writes the settings file.
void ConfigPage::gatherIntoSettings() {
    SettingsStore& store = context_.store;
    store.setInMemory(&q::SettingsValues::enableTooltips, checkBoxValue(*chkEnableTooltips_));
    store.setInMemory(&q::SettingsValues::enableBalloonTooltips,
                      checkBoxValue(*chkEnableBalloonTooltips_));
    store.setInMemory(&q::SettingsValues::showTaskbar, checkBoxValue(*chkShowTaskbar_));
    store.setInMemory(&q::SettingsValues::gaugeSize, sliderValue(*sliGaugeSize_));
    store.setInMemory(&q::SettingsValues::scrollWheelDirection,
                      listValue(*cmbScrollWheelDirection_));
}

// gaugeSize itself waits for Save: the size is only tried on the widget.
void ConfigPage::sizeChanged(int value) {
    // The slider value is a percentage: 130 gives a zoom of 1.3, and the lowest value, 5, gives
    // 0.05.
    if (context_.actsOutside())
        context_.host.picture()->setZoom(value / 100.0);
    emit changed();
}

void ConfigPage::wheelDirectionChosen(int position) {
    // The item's own text, "up" or "down", is what the picture receives as its zoom direction.
    if (context_.actsOutside())
        context_.host.picture()->setZoomDirection(
            cmbScrollWheelDirection_->itemText(position).toStdString());
    emit changed();
}

// The balloon choice steers the pages' help balloons before any Save.
void ConfigPage::balloonTooltipsClicked() {
    // Written into the store's memory as "1" or "0" as soon as the box is clicked, so other pages
    // reading the store see the new choice at once.
    if (context_.actsOutside())
        context_.store.setInMemory(&q::SettingsValues::enableBalloonTooltips,
                                   chkEnableBalloonTooltips_->isChecked() ? "1" : "0");
    emit changed();
}

void ConfigPage::taskbarClicked() {
    // As with the balloon box, the stored value follows the click before any Save.
    if (context_.actsOutside())
        context_.store.setInMemory(&q::SettingsValues::showTaskbar,
                                   chkShowTaskbar_->isChecked() ? "1" : "0");
    emit changed();
}
