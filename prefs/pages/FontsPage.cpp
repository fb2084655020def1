/*
 * Builds the Fonts page, whose read-only boxes show the font chosen for the preferences window and
 * whose button opens the platform font dialog. loadFromSettings applies the stored font to the
 * whole window and then fills the name and size boxes, and gatherIntoSettings copies only those
 * two boxes back into the store's memory. chooseFont reads all four font settings from the store,
 * puts the dialog's answer onto the window, stores the four values, writes them to the settings
 * file when that file exists, and shows the result in the boxes. The current-size row stays hidden
 * until showCurrentSize shows it.
 */
#include "prefs/pages/FontsPage.h"

#include "core/ErrorSites.h"
#include "platform/FileAccess.h"
#include "platform/Services.h"
#include "prefs/FormFont.h"
#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace settingcontrols;

const char* const FontsPage::kDialogFace = "Vivuvuded Evivi VI";

namespace {

// The site under which failures inside chooseFont are reported.
constexpr q::ErrorSite kFontClick{"btnPrefsFont_Click", q::ModuleKind::Form, "velmarPrefs"};

// Read-only boxes are filled only by loading and by showChoice, never by typing.
QLineEdit* shownOnly(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// Sets a label's object name and hands the same label back, so it can be named inside a member
// initializer.
QLabel* named(QLabel* label, const char* name) {
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

FontsPage::FontsPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraFonts"), QStringLiteral("Fonts"), parent),
      lblFontsTab0_(named(pagelayout::caption(QStringLiteral("Font :")), "lblFontsTab0")),
      txtPrefsFont_(shownOnly("txtPrefsFont")),
      btnPrefsFont_(new QPushButton(QStringLiteral("Font"))),
      lblFontsTab7_(named(pagelayout::caption(QStringLiteral("Font Size :")), "lblFontsTab7")),
      txtPrefsFontSize_(shownOnly("txtPrefsFontSize")),
      lblCurrentFontsTab_(
          named(pagelayout::caption(QStringLiteral("Current font")), "lblCurrentFontsTab")),
      txtPrefsFontCurrentSize_(shownOnly("txtPrefsFontCurrentSize")) {
    btnPrefsFont_->setObjectName(QStringLiteral("btnPrefsFont"));
    // A size needs no more room than a box's usual width.
    for (QLineEdit* box : {txtPrefsFontSize_, txtPrefsFontCurrentSize_})
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Name box and button share one grid cell, with the box taking the spare width.
    auto* nameRow = new QWidget;
    auto* row = new QHBoxLayout(nameRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(txtPrefsFont_, 1);
    row->addWidget(btnPrefsFont_);

    QGridLayout* grid = pagelayout::innerGrid(*this);
    // Rows placed at rowCount() keep each caption as its own member, so it can be named, bound or
    // hidden later.
    int at = grid->rowCount();
    grid->addWidget(lblFontsTab0_, at, 0);
    grid->addWidget(nameRow, at, 1);
    // A note row with no caption, directly under the font name.
    pagelayout::addRow(*grid, {},
                       {named(pagelayout::note(QStringLiteral(
                                  "Choose a font for this preferences window only; the widget "
                                  "itself shows no text.")),
                              "lblFontsTab1")});
    at = grid->rowCount();
    grid->addWidget(lblFontsTab7_, at, 0);
    grid->addWidget(txtPrefsFontSize_, at, 1);
    at = grid->rowCount();
    grid->addWidget(lblCurrentFontsTab_, at, 0);
    grid->addWidget(txtPrefsFontCurrentSize_, at, 1);
    pagelayout::finish(*grid);
    // The caption's focus goes to the button, since the name box takes no typing.
    lblFontsTab0_->setBuddy(btnPrefsFont_);
    // The current-size row starts hidden until showCurrentSize(true) is called.
    showCurrentSize(false);

    txtPrefsFontCurrentSize_->setMouseTracking(true);
    connect(btnPrefsFont_, &QPushButton::clicked, this, &FontsPage::chooseFont);
    // The read-only boxes change only when loading or showChoice sets their text, which still
    // marks the page changed.
    connect(txtPrefsFont_, &QLineEdit::textChanged, this, &PreferencePage::changed);
    connect(txtPrefsFontSize_, &QLineEdit::textChanged, this, &PreferencePage::changed);
}

void FontsPage::loadFromSettings() {
    const q::SettingsValues& s = context_.settings();
    // The whole window in the chosen type first, then the boxes.
    if (!s.prefsFont.empty())
        changeFormFont(*window(), FormFont::fromSettings(s.prefsFont, s.prefsFontSize,
                                                         s.prefsFontItalics, s.prefsFontColour));
    // An empty stored font leaves the window's type as it is, but the boxes are still loaded with
    // the empty values.
    loadText(*txtPrefsFont_, s.prefsFont);
    loadText(*txtPrefsFontSize_, s.prefsFontSize);
}

// Italics and colour have no box on the page; only chooseFont stores them.
void FontsPage::gatherIntoSettings() {
    SettingsStore& store = context_.store;
    store.setInMemory(&q::SettingsValues::prefsFont, textValue(*txtPrefsFont_));
    store.setInMemory(&q::SettingsValues::prefsFontSize, textValue(*txtPrefsFontSize_));
}

void FontsPage::chooseFont() {
    // The page is marked changed before the dialog opens, so even a cancelled dialog counts as a
    // change.
    emit changed();
    q::reportFailures(kFontClick, [&] {
        SettingsStore& store = context_.store;
        const q::SettingsValues& s = store.values();
        FormFont font = FormFont::fromSettings(s.prefsFont, s.prefsFontSize, s.prefsFontItalics,
                                               s.prefsFontColour);

        // The dialog opens on one face whatever is in use; the size and
        // style are the stored ones.
        const platform::FontChoice initial{kDialogFace, double(font.size), font.italic};
        platform::FontChoice chosen;
        // Only an accepted dialog changes the font; on cancel the values read from the store are
        // stored again below.
        if (platform::fileDialog().askFont(initial, chosen)) {
            // An empty family falls back to a fixed face name, so after an accepted dialog the
            // stored name is never empty.
            font.name = chosen.family.empty() ? QStringLiteral("times new roman")
                                              : QString::fromStdString(chosen.family);
            // wholePoints turns the dialog's point size into the integer size that FormFont keeps.
            font.size = wholePoints(chosen.pointSize);
            font.italic = chosen.italic;
            if (!font.name.isEmpty())
                changeFormFont(*window(), font);
        }

        // Stored as they are now, chosen or not, and written at once.
        store.setInMemory(&q::SettingsValues::prefsFont, font.name.toStdString());
        store.setInMemory(&q::SettingsValues::prefsFontSize, std::to_string(font.size));
        store.setInMemory(&q::SettingsValues::prefsFontItalics, font.italic ? "True" : "False");
        store.setInMemory(&q::SettingsValues::prefsFontColour, std::to_string(font.colour));
        // The file is written only when the store has a path and that file exists; otherwise the
        // values stay in memory. Each key is handed to set with the value just put in memory.
        if (!store.file().empty() && platform::fileExists(store.file()))
            for (const auto key :
                 {&q::SettingsValues::prefsFont, &q::SettingsValues::prefsFontSize,
                  &q::SettingsValues::prefsFontItalics, &q::SettingsValues::prefsFontColour})
                store.set(key, store.values().*key);
        showChoice(font);
    });
}

void FontsPage::showChoice(const FormFont& font) {
    // An empty name shows in a plain face; the setting stays empty.
    const QString name = font.name.isEmpty() ? QStringLiteral("arial") : font.name;
    txtPrefsFont_->setText(name);
    QFont type = txtPrefsFont_->font();
    type.setFamily(name);
    // A size of 0 or less keeps the box's current type size, while the size box still shows the
    // number.
    if (font.size > 0)
        type.setPointSize(font.size);
    type.setItalic(font.italic);
    txtPrefsFont_->setFont(type);
    QPalette palette = txtPrefsFont_->palette();
    // The colour goes into the box's palette because the other style choices are carried by the
    // font itself.
    palette.setColor(QPalette::Text, font.textColour());
    txtPrefsFont_->setPalette(palette);
    txtPrefsFontSize_->setText(QString::number(font.size));
}

void FontsPage::showCurrentSize(bool shown) {
    lblCurrentFontsTab_->setVisible(shown);
    txtPrefsFontCurrentSize_->setVisible(shown);
}

// Four significant digits: 9.87654 points shows as 9.877, and 12.0 as 12.
void FontsPage::setCurrentSize(double points) {
    txtPrefsFontCurrentSize_->setText(QString::number(points, 'g', 4));
}
