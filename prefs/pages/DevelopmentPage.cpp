/*
 * Builds the Development page: a debug list, a command box, two path boxes with file-picking
 * buttons, and a frame holding the editor path, its note and a repository link. fillLists and
 * loadFromSettings fill the controls from the settings, gatherIntoSettings writes all four values
 * back into the store's memory, and every edit emits changed. Choosing in the debug list swaps the
 * editor box between the stored editor path and kExampleEditorPath and enables or disables the
 * editor controls. The page filters mouse events of the link and its frame to recolour the link
 * while the pointer is over it and to open the repository on a double-click.
 */
#include "prefs/pages/DevelopmentPage.h"

#include "core/ErrorSites.h"
#include "platform/Links.h"
#include "platform/Services.h"
#include "prefs/FileTarget.h"
#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace settingcontrols;

const char* const DevelopmentPage::kExampleEditorPath = "~/src/quorvane/CMakeLists.txt";

namespace {

QLineEdit* textBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Pick buttons show only "..."; which box they fill is set by the clicked connections in the
// constructor.
QToolButton* pickButton(const char* name) {
    auto* button = new QToolButton;
    button->setText(QStringLiteral("..."));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Puts a box and its button side by side in one widget so that the pair fills a single grid cell;
// the zero margins keep the box aligned with the plain boxes in other rows.
QWidget* boxWithButton(QLineEdit* box, QToolButton* button) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the box all extra width, and the button keeps its own size.
    row->addWidget(box, 1);
    row->addWidget(button);
    return holder;
}

} // namespace

DevelopmentPage::DevelopmentPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraDevelopment"), QStringLiteral("Development"),
                     parent),
      cmbDebug_(new QComboBox), txtDblClickCommand_(textBox("txtDblClickCommand")),
      txtOpenFile_(textBox("txtOpenFile")), btnOpenFile_(pickButton("btnOpenFile")),
      lblDefaultEditor_(pagelayout::caption(QStringLiteral("Default Editor :"))),
      fraDefaultEditor_(new QFrame), txtDefaultEditor_(textBox("txtDefaultEditor")),
      btnDefaultEditor_(pickButton("btnDefaultEditor")),
      lblEditorNote_(pagelayout::note(QStringLiteral(
          "The path of the project file of this program's sources (its CMakeLists.txt). It is "
          "only used when the sources are present and debug is on."))),
      lblGitHub_(new QLabel(QStringLiteral(
          "The sources of this widget are on GitHub: double-click here to visit them."))) {
    cmbDebug_->setObjectName(QStringLiteral("cmbDebug"));
    cmbDebug_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label group of the classic page: caption and note of the editor path.
    lblDefaultEditor_->setObjectName(QStringLiteral("lblDebug7"));
    lblEditorNote_->setObjectName(QStringLiteral("lblDebug9"));
    fraDefaultEditor_->setObjectName(QStringLiteral("fraDefaultEditor"));
    lblGitHub_->setObjectName(QStringLiteral("lblGitHub"));
    // The link text wraps to the frame's width, and the pointing hand shows that it can be
    // clicked.
    lblGitHub_->setWordWrap(true);
    lblGitHub_->setCursor(Qt::PointingHandCursor);

    QGridLayout* grid = pagelayout::innerGrid(*this);
    pagelayout::addRow(*grid, QStringLiteral("Debug :"),
                       {cmbDebug_, pagelayout::note(QStringLiteral(
                                       "Turning on the debugging will provide extra information "
                                       "in the debug window.  *"))});
    pagelayout::addRow(*grid, QStringLiteral("DblClick Command :"),
                       {txtDblClickCommand_,
                        pagelayout::note(QStringLiteral(
                            "Default command to run when the stamp receives a double-click eg "
                            "%SystemRoot%/system32/ncpa.cpl"))});
    pagelayout::addRow(*grid, QStringLiteral("Open File :"),
                       {boxWithButton(txtOpenFile_, btnOpenFile_),
                        pagelayout::note(QStringLiteral(
                            "Shift+double-clicking on the widget image will open this file. "))});

    // The frame around the editor path and the link: moving over it, off the
    // link, gives the link its ordinary colour back.
    auto* framed = new QVBoxLayout(fraDefaultEditor_);
    framed->setContentsMargins(0, 0, 0, 0);
    framed->addWidget(boxWithButton(txtDefaultEditor_, btnDefaultEditor_));
    framed->addWidget(lblEditorNote_);
    // One line of the page's font height separates the note from the link.
    framed->addSpacing(fontMetrics().height());
    framed->addWidget(lblGitHub_);
    // The editor row is placed by hand at the next free row so that its caption can sit at the top
    // of the taller frame and be bound to the editor box.
    const int row = grid->rowCount();
    lblDefaultEditor_->setBuddy(txtDefaultEditor_);
    grid->addWidget(lblDefaultEditor_, row, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(fraDefaultEditor_, row, 1);
    pagelayout::finish(*grid);

    // Without mouse tracking Qt sends move events only while a button is held, so the filter below
    // would not see the pointer passing over the link or the frame.
    lblGitHub_->setMouseTracking(true);
    fraDefaultEditor_->setMouseTracking(true);
    lblGitHub_->installEventFilter(this);
    fraDefaultEditor_->installEventFilter(this);

    // All three text boxes only mark the page changed; their text is read again in
    // gatherIntoSettings.
    connect(cmbDebug_, &QComboBox::currentIndexChanged, this, &DevelopmentPage::debugChosen);
    for (QLineEdit* box : {txtDblClickCommand_, txtOpenFile_, txtDefaultEditor_})
        connect(box, &QLineEdit::textChanged, this, &PreferencePage::changed);
    // Each button passes its own error site, so a failure to create the file is reported under
    // that button's name.
    connect(btnOpenFile_, &QToolButton::clicked, this,
            [this] { pickFileInto(*txtOpenFile_, q::site::btnOpenFileClick); });
    connect(btnDefaultEditor_, &QToolButton::clicked, this,
            [this] { pickFileInto(*txtDefaultEditor_, q::site::btnDefaultEditorClick); });
}

const QStringList& DevelopmentPage::debugChoices() {
    static const QStringList choices{QStringLiteral("Debug OFF"), QStringLiteral("Debug ON")};
    return choices;
}

// clear keeps a second call from listing the choices twice, and the blocker keeps debugChosen from
// running while the items go in.
void DevelopmentPage::fillLists() {
    const QSignalBlocker quiet(cmbDebug_);
    cmbDebug_->clear();
    cmbDebug_->addItems(debugChoices());
    // Nothing chosen, so that loading raises the list's handler.
    cmbDebug_->setCurrentIndex(-1);
}

// Loading the list moves it off the unchosen index, which runs debugChosen and so sets the editor
// box and its controls' enabled state; the editor text loaded afterwards then replaces whatever
// debugChosen put in the box.
void DevelopmentPage::loadFromSettings() {
    const q::SettingsValues& s = context_.settings();
    loadList(*cmbDebug_, s.debug);
    loadText(*txtDblClickCommand_, s.dblClickCommand);
    loadText(*txtOpenFile_, s.openFile);
    loadText(*txtDefaultEditor_, s.defaultEditor);
}

// Copies the four values into the store's memory only; nothing here writes the file.
void DevelopmentPage::gatherIntoSettings() {
    SettingsStore& store = context_.store;
    using S = q::SettingsValues;
    store.setInMemory(&S::debug, listValue(*cmbDebug_));
    store.setInMemory(&S::dblClickCommand, textValue(*txtDblClickCommand_));
    store.setInMemory(&S::openFile, textValue(*txtOpenFile_));
    store.setInMemory(&S::defaultEditor, textValue(*txtDefaultEditor_));
}

void DevelopmentPage::debugChosen(int position) {
    // Only position 0, "Debug OFF", turns debugging off; any other position counts as on.
    const bool debugOn = position != 0;
    // Turning it on brings back the editor path held in the settings, not what was typed before;
    // turning it off shows the example path.
    txtDefaultEditor_->setText(debugOn ? QString::fromStdString(context_.settings().defaultEditor)
                                       : QString::fromLatin1(kExampleEditorPath));
    // The caption, note and button follow the box, so the whole editor row greys out together
    // while the link stays enabled.
    for (QWidget* control : std::initializer_list<QWidget*>{txtDefaultEditor_, lblDefaultEditor_,
                                                            btnDefaultEditor_, lblEditorNote_})
        control->setEnabled(debugOn);
    emit changed();
}

void DevelopmentPage::pickFileInto(QLineEdit& box, const q::ErrorSite& site) {
    // An empty result leaves the box unchanged and skips every step below.
    const std::string chosen = selectFileTarget(box.text().toStdString());
    if (chosen.empty())
        return;
    box.setText(QString::fromStdString(chosen));
    const QString path = QString::fromStdString(chosen);
    // An existing file needs no question; only a missing one leads to the offer to create it.
    if (QFileInfo::exists(path))
        return;
    const auto answer = platform::messageBox().show(
        std::string("The file doesn't currently exist, do you want me to create the chosen "
                    "file, ") +
            "   -  are you sure?",
        platform::Buttons::YesNo, platform::Icon::None);
    if (answer != platform::Answer::Yes)
        return;
    // Any exception thrown inside the lambda goes to reportFailures together with the site passed
    // in by the clicked button.
    q::reportFailures(site, [&] {
        QFile file(path);
        // Opening for writing with truncation creates the file empty; when that fails, the error
        // thrown tells a missing folder apart from one that exists but could not be written to.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw QFileInfo(path).dir().exists() ? q::err::permissionDenied()
                                                 : q::err::pathNotFound();
    });
}

// Mouse moves over the link turn it the highlight colour and moves elsewhere in the frame turn it
// back, so the link stays coloured only while the pointer is on it.
bool DevelopmentPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblGitHub_) {
        if (event->type() == QEvent::MouseMove) {
            setLinkColour(QPalette::Highlight);
            // Kept from the frame around it, which would take the colour back.
            event->accept();
            return true;
        }
        // A double-click on the link is handed to links::confirmAndOpen with the repository entry
        // and is not passed on to the label.
        if (event->type() == QEvent::MouseButtonDblClick) {
            links::confirmAndOpen(links::repository);
            return true;
        }
    } else if (watched == fraDefaultEditor_ && event->type() == QEvent::MouseMove) {
        setLinkColour(QPalette::ButtonText);
    }
    // Every other event, including the frame's move events after the colour change, continues to
    // normal handling.
    return PreferencePage::eventFilter(watched, event);
}

// A label draws its text in the palette's WindowText role, so that role is set from the page's own
// colour for the given role and follows the page's palette.
void DevelopmentPage::setLinkColour(QPalette::ColorRole role) {
    QPalette colours = lblGitHub_->palette();
    colours.setColor(QPalette::WindowText, palette().color(role));
    lblGitHub_->setPalette(colours);
}
