/*
 * Builds the Sounds page from one check box and its note in the shared caption grid.
 * loadFromSettings puts enableSounds into the box, and gatherIntoSettings writes it back as "0",
 * "1" or "2" into the store's in-memory values. A tick only raises changed.
 */
#include "prefs/pages/SoundsPage.h"

#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

using namespace settingcontrols;

SoundsPage::SoundsPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraSounds"), QStringLiteral("Sounds"), parent),
      chkEnableSounds_(new QCheckBox(QStringLiteral("Enable Sounds for the Animations "))) {
    chkEnableSounds_->setObjectName(QStringLiteral("chkEnableSounds"));

    QGridLayout* grid = pagelayout::innerGrid(*this);
    pagelayout::addRow(
        *grid, QStringLiteral("Audio :"),
        {chkEnableSounds_, pagelayout::note(QStringLiteral(
                               "When checked, this box enables all the sounds used during any "
                               "animation/interaction with the main program."))});
    pagelayout::finish(*grid);

    connect(chkEnableSounds_, &QCheckBox::stateChanged, this, &PreferencePage::changed);
}

void SoundsPage::loadFromSettings() {
    // A value outside 0 to 2 throws "Invalid property value" and leaves the box as it was.
    loadCheckBox(*chkEnableSounds_, context_.settings().enableSounds);
}

void SoundsPage::gatherIntoSettings() {
    context_.store.setInMemory(&q::SettingsValues::enableSounds, checkBoxValue(*chkEnableSounds_));
}
