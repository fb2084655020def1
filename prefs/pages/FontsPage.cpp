#include "prefs/pages/FontsPage.h"

#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"

#include <QGridLayout>
#include <QLineEdit>

using namespace settingcontrols;

FontsPage::FontsPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraFonts"), QStringLiteral("Fonts"), parent),
      txtPrefsFont_(new QLineEdit), txtPrefsFontSize_(new QLineEdit) {
    txtPrefsFont_->setObjectName(QStringLiteral("txtPrefsFont"));
    txtPrefsFontSize_->setObjectName(QStringLiteral("txtPrefsFontSize"));

    // A size needs no more room than a box's usual width.
    txtPrefsFontSize_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    QGridLayout* grid = pagelayout::innerGrid(*this);
    pagelayout::addRow(*grid, QStringLiteral("Font :"), {txtPrefsFont_});
    pagelayout::addRow(*grid, QStringLiteral("Font Size :"), {txtPrefsFontSize_});
    pagelayout::finish(*grid);

    connect(txtPrefsFont_, &QLineEdit::textChanged, this, &PreferencePage::changed);
    connect(txtPrefsFontSize_, &QLineEdit::textChanged, this, &PreferencePage::changed);
}

void FontsPage::loadFromSettings() {
    const q::SettingsValues& s = context_.store.values();
    loadText(*txtPrefsFont_, s.prefsFont);
    loadText(*txtPrefsFontSize_, s.prefsFontSize);
}

void FontsPage::gatherIntoSettings() {
    SettingsStore& store = context_.store;
    store.setInMemory(&q::SettingsValues::prefsFont, textValue(*txtPrefsFont_));
    store.setInMemory(&q::SettingsValues::prefsFontSize, textValue(*txtPrefsFontSize_));
}
