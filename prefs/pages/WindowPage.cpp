/*
 * Builds the Window page: the level and hiding-time lists, the ignore-mouse and hiding boxes, and
 * the opacity slider, with the hiding controls in a nested grid whose captions line up with the
 * page's. Opacity, ignore-mouse and hiding act on the widget at once when context_.actsOutside()
 * holds. The lists only raise changed and reach the store through gatherIntoSettings. fillLists
 * must run before loadFromSettings so that each list starts unchosen.
 */
#include "prefs/pages/WindowPage.h"

#include "core/Numbers.h"
#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"
#include "widget/HideTimer.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

using namespace settingcontrols;

WindowPage::WindowPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraWindow"), QStringLiteral("Window"), parent),
      cmbWindowLevel_(new QComboBox),
      chkIgnoreMouse_(new QCheckBox(QStringLiteral("Ignore Mouse *"))),
      sliOpacity_(new QSlider(Qt::Horizontal)),
      chkWidgetHidden_(new QCheckBox(QStringLiteral("Hiding Widget *"))),
      cmbHidingTime_(new QComboBox) {
    cmbWindowLevel_->setObjectName(QStringLiteral("cmbWindowLevel"));
    chkIgnoreMouse_->setObjectName(QStringLiteral("chkIgnoreMouse"));
    sliOpacity_->setObjectName(QStringLiteral("sliOpacity"));
    chkWidgetHidden_->setObjectName(QStringLiteral("chkWidgetHidden"));
    cmbHidingTime_->setObjectName(QStringLiteral("cmbHidingTime"));

    // Opacity is in percent, and setValue keeps a loaded value in range: a stored "10" shows as
    // 20, and Save writes 20.
    sliOpacity_->setRange(20, 100);
    sliOpacity_->setPageStep(10);
    // The lists as wide as their longest item, not the page.
    for (QComboBox* list : {cmbWindowLevel_, cmbHidingTime_}) {
        // AdjustToContents with a fixed policy keeps each list at the width of its longest item,
        // recomputed as items are added.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QGridLayout* grid = pagelayout::innerGrid(*this);
    pagelayout::addRow(
        *grid, QStringLiteral("Window Level :"),
        {cmbWindowLevel_, pagelayout::note(QStringLiteral(
                              "This setting controls the relative layering of this widget. You may "
                              "use it to place it on top of other windows or underneath. "))});
    // With two marks, one stretch of 80 separates them, so the labels sit under the slider's ends.
    pagelayout::addRow(*grid, QStringLiteral("Opacity:"),
                       {pagelayout::scaledSlider(sliOpacity_, {{20, QStringLiteral("20%")},
                                                               {100, QStringLiteral("100%")}}),
                        pagelayout::note(QStringLiteral("Set the program transparency level. *"))});
    // No caption: the box goes in column 1 with nothing beside it.
    pagelayout::addRow(
        *grid, QString(),
        {chkIgnoreMouse_, pagelayout::note(QStringLiteral(
                              "Checking this box causes the program to ignore all mouse events "
                              "except right click menu interactions."))});

    // The hiding controls belong together in a frame of their own, spanning
    // both columns so that its caption lines up with the page's captions.
    auto* fraHiding = new QFrame;
    fraHiding->setObjectName(QStringLiteral("fraHiding"));
    auto* hiding = new QGridLayout(fraHiding);
    hiding->setContentsMargins(0, 0, 0, 0);
    hiding->setColumnStretch(1, 1);
    pagelayout::addRow(*hiding, QStringLiteral("Hiding :"),
                       {chkWidgetHidden_,
                        pagelayout::note(QStringLiteral(
                            "Can also be hidden using the widget's right click menu. Note: if set "
                            "from the menu it will re-appear automatically within the number of "
                            "minutes selected below.")),
                        cmbHidingTime_});
    // Spans columns 0 and 1 so that the frame's own column 0 starts where the page's does.
    grid->addWidget(fraHiding, grid->rowCount(), 0, 1, 2);
    // Both caption columns get the width of the widest caption label in either grid; the frame in
    // column 0 of the page grid is not a label and is skipped.
    pagelayout::alignCaptions({grid, hiding});
    pagelayout::finish(*grid);

    connect(cmbWindowLevel_, &QComboBox::currentIndexChanged, this, &PreferencePage::changed);
    connect(chkIgnoreMouse_, &QCheckBox::stateChanged, this, &WindowPage::ignoreMouseClicked);
    connect(sliOpacity_, &QSlider::valueChanged, this, &WindowPage::opacityChanged);
    // A click that leaves the value as it was still makes Save possible.
    connect(sliOpacity_, &QSlider::sliderPressed, this, &PreferencePage::changed);
    connect(chkWidgetHidden_, &QCheckBox::stateChanged, this, &WindowPage::widgetHiddenClicked);
    connect(cmbHidingTime_, &QComboBox::currentIndexChanged, this, &PreferencePage::changed);
}

void WindowPage::fillLists() {
    // A combo box chooses its first item by itself; the lists stay unchosen
    // until loading chooses.
    const QSignalBlocker quietLevel(cmbWindowLevel_);
    const QSignalBlocker quietTime(cmbHidingTime_);
    // Each level goes in at the top, so the list reads from below to on top:
    // its positions are the stored windowLevel values.
    for (const QString& level : windowLevels())
        cmbWindowLevel_->insertItem(0, level);
    cmbHidingTime_->addItems(hidingTimes());
    // Set to -1 while the blockers still hold, so no handler runs.
    cmbWindowLevel_->setCurrentIndex(-1);
    cmbHidingTime_->setCurrentIndex(-1);
}

const QStringList& WindowPage::windowLevels() {
    static const QStringList levels{QStringLiteral("Keep on top of other windows"),
                                    QStringLiteral("Normal"),
                                    QStringLiteral("Keep below all other windows")};
    return levels;
}

const QStringList& WindowPage::hidingTimes() {
    static const QStringList times{QStringLiteral("1 minute"),   QStringLiteral("5 minutes"),
                                   QStringLiteral("10 minutes"), QStringLiteral("20 minutes"),
                                   QStringLiteral("30 minutes"), QStringLiteral("I hour")};
    return times;
}

// The slider loads with its signals held back, so opacityChanged does not run. A box whose state
// changes does run its handler, so loading widgetHidden "1" over a clear box hides the picture and
// starts the hide timer when actsOutside holds.
void WindowPage::loadFromSettings() {
    const q::SettingsValues& s = context_.settings();
    loadList(*cmbWindowLevel_, s.windowLevel);
    loadCheckBox(*chkIgnoreMouse_, s.ignoreMouse);
    loadSlider(*sliOpacity_, s.opacity);
    loadCheckBox(*chkWidgetHidden_, s.widgetHidden);
    loadList(*cmbHidingTime_, s.hidingTime);
}

void WindowPage::gatherIntoSettings() {
    SettingsStore& store = context_.store;
    store.setInMemory(&q::SettingsValues::windowLevel, listValue(*cmbWindowLevel_));
    store.setInMemory(&q::SettingsValues::opacity, sliderValue(*sliOpacity_));
    store.setInMemory(&q::SettingsValues::widgetHidden, checkBoxValue(*chkWidgetHidden_));
    store.setInMemory(&q::SettingsValues::hidingTime, listValue(*cmbHidingTime_));
    store.setInMemory(&q::SettingsValues::ignoreMouse, checkBoxValue(*chkIgnoreMouse_));
}

// The widget reads ignoreMouse at its next mouse event.
void WindowPage::ignoreMouseClicked() {
    // A greyed box is stored here as "1", while gatherIntoSettings stores it as "2".
    if (context_.actsOutside())
        context_.store.setInMemory(&q::SettingsValues::ignoreMouse,
                                   chkIgnoreMouse_->checkState() != Qt::Unchecked ? "1" : "0");
    emit changed();
}

// Unlike the size, the opacity is kept in memory at once: showing the widget
// again after a hide restores the opacity of the setting.
void WindowPage::opacityChanged(int value) {
    if (context_.actsOutside()) {
        // The slider's percent as a fraction: 75 gives 0.75.
        context_.host.picture()->setOpacity(value / 100.0);
        context_.store.setInMemory(&q::SettingsValues::opacity, q::formatNumber(value));
    }
    emit changed();
}

void WindowPage::widgetHiddenClicked() {
    // When actsOutside is false nothing happens to the widget, but the box change still raises
    // changed.
    if (context_.actsOutside()) {
        if (chkWidgetHidden_->isChecked()) {
            context_.host.picture()->setPictureHidden(true);
            // Starts the reveal timer and writes widgetHidden "1" to the file.
            context_.hideTimer.start();
        } else {
            context_.host.picture()->setPictureHidden(false);
            // Stopping the timer keeps a pending reveal from acting after the widget has been
            // shown by hand.
            context_.hideTimer.timer().stop();
            // Uses set rather than setInMemory, matching the file write that start() makes for
            // "1".
            context_.store.set(&q::SettingsValues::widgetHidden, "0");
        }
    }
    emit changed();
}
