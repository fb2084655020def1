/*
 * Builds the General page from two check boxes, the start-up box and the double-click box, placed
 * in the shared caption grid. loadFromSettings puts each setting's text into its box through
 * loadCheckBox. gatherIntoSettings writes the boxes back into the store's in-memory values as "0",
 * "1" or "2". A tick in either box only raises changed.
 */
#include "prefs/pages/GeneralPage.h"

#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

using namespace settingcontrols;

GeneralPage::GeneralPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraGeneral"), QStringLiteral("General"), parent),
      chkGenStartup_(new QCheckBox(QStringLiteral("Run this widget at Windows Startup *"))),
      chkGaugeFunctions_(new QCheckBox(QStringLiteral("Double Click Enabled *"))) {
    chkGenStartup_->setObjectName(QStringLiteral("chkGenStartup"));
    chkGaugeFunctions_->setObjectName(QStringLiteral("chkGaugeFunctions"));

    QGridLayout* grid = pagelayout::innerGrid(*this);
    pagelayout::addRow(*grid, QStringLiteral("Auto Start :"), {chkGenStartup_});
    pagelayout::addRow(
        *grid, QStringLiteral("Stamp Functions :"),
        {chkGaugeFunctions_,
         pagelayout::note(QStringLiteral(
             "When checked this box enables the double click functionality. That's it! *"))});
    // Comes after the last row, because the stretch goes on the row below it.
    pagelayout::finish(*grid);

    // Both wait for Save.
    connect(chkGenStartup_, &QCheckBox::stateChanged, this, &PreferencePage::changed);
    connect(chkGaugeFunctions_, &QCheckBox::stateChanged, this, &PreferencePage::changed);
}

void GeneralPage::loadFromSettings() {
    const q::SettingsValues& s = context_.settings();
    // A setting outside 0 to 2 throws here, before the start-up box is loaded, and leaves that box
    // as it was.
    loadCheckBox(*chkGaugeFunctions_, s.gaugeFunctions);
    loadCheckBox(*chkGenStartup_, s.startup);
}

void GeneralPage::gatherIntoSettings() {
    SettingsStore& store = context_.store;
    store.setInMemory(&q::SettingsValues::gaugeFunctions, checkBoxValue(*chkGaugeFunctions_));
    store.setInMemory(&q::SettingsValues::startup, checkBoxValue(*chkGenStartup_));
}
