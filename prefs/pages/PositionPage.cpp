/*
 * Builds the Position page on a three-column grid: the orientation lists with their notes, the two
 * pairs of offset boxes and the drag-lock box. fillLists must run before loadFromSettings, because
 * it leaves every list unchosen so that loading a position fires currentIndexChanged. The aspect,
 * percent and lock handlers act on the widget at once when context_.actsOutside() holds. Every
 * other control only raises changed and reaches the store through gatherIntoSettings, with the
 * offsets kept as text exactly as typed.
 */
#include "prefs/pages/PositionPage.h"

#include "placement/ScreenPlacement.h"
#include "prefs/pages/PageLayout.h"
#include "prefs/pages/SettingControls.h"
#include "settings/SettingsStore.h"
#include "widget/HostWindow.h"
#include "widget/PictureWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace settingcontrols;

namespace {

QComboBox* list(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

QLineEdit* offsetBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    // Wide enough for seven zeros in the box's own font, plus 12 px for the frame.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    return box;
}

// Adding the first item selects it; the lists start with nothing chosen, so
// that loading raises every list's handler.
void fill(QComboBox& box, const QStringList& items) {
    // The blocker holds back every signal from clear, addItems and setCurrentIndex(-1) until the
    // function ends, and clearing first keeps a second fill from doubling the items.
    const QSignalBlocker quiet(box);
    box.clear();
    box.addItems(items);
    box.setCurrentIndex(-1);
}

// The two offset boxes of one orientation side by side, each with its
// caption and unit.
QWidget* offsets(const QString& left, QLineEdit* leftBox, const QString& top, QLineEdit* topBox) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Each pair gets its caption as the box's buddy, then the box, a unit label and a gap of two
    // average character widths.
    for (auto [text, box] : {std::pair{left, leftBox}, std::pair{top, topBox}}) {
        auto* label = new QLabel(text);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        row->addWidget(new QLabel(QStringLiteral("(px)")));
        row->addSpacing(label->fontMetrics().averageCharWidth() * 2);
    }
    // The stretch keeps both pairs at the left.
    row->addStretch(1);
    return holder;
}

// Captions, lists, and the space left over.
constexpr int kColumns = 3;

// The notes of this page are long: each takes the whole width under its row.
QLabel* addNote(QGridLayout& grid, const QString& text) {
    QLabel* label = pagelayout::note(text);
    // rowCount() gives the row after the last, so the note goes under what was just added.
    grid.addWidget(label, grid.rowCount(), 0, 1, kColumns);
    return label;
}

} // namespace

PositionPage::PositionPage(PreferenceContext& context, QWidget* parent)
    : PreferencePage(context, QStringLiteral("fraPosition"), QStringLiteral("Position"), parent),
      cmbAspectHidden_(list("cmbAspectHidden")), cmbWidgetPosition_(list("cmbWidgetPosition")),
      cmbWidgetLandscape_(list("cmbWidgetLandscape")),
      cmbWidgetPortrait_(list("cmbWidgetPortrait")),
      txtLandscapeHoffset_(offsetBox("txtLandscapeHoffset")),
      txtLandscapeVoffset_(offsetBox("txtLandscapeVoffset")),
      txtPortraitHoffset_(offsetBox("txtPortraitHoffset")),
      txtPortraitYoffset_(offsetBox("txtPortraitYoffset")),
      chkPreventDragging_(new QCheckBox(QStringLiteral("Widget Position Locked. *"))) {
    chkPreventDragging_->setObjectName(QStringLiteral("chkPreventDragging"));

    QGridLayout* grid = pagelayout::innerGrid(*this);
    // The lists keep to their captions; the space left stays on the right.
    grid->setColumnStretch(1, 0);
    // Column 2 holds nothing of its own; with column 1's stretch undone above, it takes the spare
    // width.
    grid->setColumnStretch(kColumns - 1, 1);
    pagelayout::addRow(*grid, QStringLiteral("Aspect Ratio Hidden Mode :"), {cmbAspectHidden_});
    // The long note of the page, known to its tooltip by this name.
    QLabel* aspectNote = addNote(
        *grid,
        QStringLiteral(
            "Tablets only. Don't fiddle with this unless you really know what you are doing. "
            "Here you can choose whether this widget is hidden by default in either landscape "
            "or portrait mode or not at all. This option allows you to have certain widgets "
            "that do not obscure the screen in either landscape or portrait. If you "
            "accidentally set it so you can't find your widget on screen then change the "
            "setting here to NONE."));
    aspectNote->setObjectName(QStringLiteral("lblPosition6"));
    pagelayout::addRow(*grid, QStringLiteral("Widget Position by Percent:"), {cmbWidgetPosition_});
    addNote(*grid, QStringLiteral(
                       "Tablets only. The widget can be positioned proportionally when switching "
                       "between portrait/landscape. If you want to enable this, disable the "
                       "options below."));
    pagelayout::addRow(*grid, QStringLiteral("Widget Locked in Landscape:"), {cmbWidgetLandscape_});
    // The offsets row spans all three columns under its list, so the captions of the pairs start
    // at the left edge.
    grid->addWidget(offsets(QStringLiteral("Landscape Left X pos :"), txtLandscapeHoffset_,
                            QStringLiteral("Landscape Top Y pos :"), txtLandscapeVoffset_),
                    grid->rowCount(), 0, 1, kColumns);
    pagelayout::addRow(*grid, QStringLiteral("Widget Locked in Portrait:"), {cmbWidgetPortrait_});
    grid->addWidget(offsets(QStringLiteral("Portrait Left X pos :"), txtPortraitHoffset_,
                            QStringLiteral("Portrait Top Y pos :"), txtPortraitYoffset_),
                    grid->rowCount(), 0, 1, kColumns);
    grid->addWidget(chkPreventDragging_, grid->rowCount(), 0, 1, kColumns);
    addNote(*grid,
            QStringLiteral(
                "Checking this box turns off the ability to drag the program with the mouse. The "
                "widget can be locked into a certain position in either landscape/portrait mode, "
                "it ensures that the widget always appears exactly where you want it to. Using "
                "the fields adjacent, you can assign a default x/y position for both Landscape or "
                "Portrait mode. When the widget is locked in place (using the Widget Position "
                "Locked option in the Window Tab), this value is set automatically."));
    pagelayout::finish(*grid);

    // Only these three handlers act on the widget before Save.
    connect(cmbAspectHidden_, &QComboBox::currentIndexChanged, this,
            &PositionPage::aspectHiddenChosen);
    connect(cmbWidgetPosition_, &QComboBox::currentIndexChanged, this,
            &PositionPage::widgetPositionChosen);
    connect(chkPreventDragging_, &QCheckBox::stateChanged, this,
            &PositionPage::preventDraggingChanged);
    // These wait for Save.
    for (QComboBox* box : {cmbWidgetLandscape_, cmbWidgetPortrait_})
        connect(box, &QComboBox::currentIndexChanged, this, &PreferencePage::changed);
    for (QLineEdit* box :
         {txtLandscapeHoffset_, txtLandscapeVoffset_, txtPortraitHoffset_, txtPortraitYoffset_})
        connect(box, &QLineEdit::textChanged, this, &PreferencePage::changed);
}

// listValue stores the index, so positions 0, 1 and 2 here are the stored aspectHidden values.
const QStringList& PositionPage::aspectChoices() {
    static const QStringList choices{QStringLiteral("none"), QStringLiteral("portrait"),
                                     QStringLiteral("landscape")};
    return choices;
}

const QStringList& PositionPage::onOffChoices() {
    static const QStringList choices{QStringLiteral("disabled"), QStringLiteral("enabled")};
    return choices;
}

// Choice 1 hides only in "portrait" and choice 2 only in "landscape"; 0, -1 or any other
// orientation text gives false. For example, (2, "landscape") is true and (2, "portrait") is
// false.
bool PositionPage::hidesInOrientation(int aspectChoice, const std::string& orientation) {
    return (orientation == "portrait" && aspectChoice == 1) ||
           (orientation == "landscape" && aspectChoice == 2);
}

// Each list is cleared, filled and left at -1 with its signals held back.
void PositionPage::fillLists() {
    fill(*cmbAspectHidden_, aspectChoices());
    fill(*cmbWidgetPosition_, onOffChoices());
    fill(*cmbWidgetLandscape_, onOffChoices());
    fill(*cmbWidgetPortrait_, onOffChoices());
}

// Load order matters. Loading widgetPosition "1" runs widgetPositionChosen, which sets both lock
// lists to 0, and the stored lock lists are then loaded over that. Any load that throws leaves the
// controls after it as they were.
void PositionPage::loadFromSettings() {
    const q::SettingsValues& s = context_.settings();
    loadList(*cmbAspectHidden_, s.aspectHidden);
    loadList(*cmbWidgetPosition_, s.widgetPosition);
    // Only the exact text "1" sets the tooltips.
    if (s.preventDragging == "1")
        setPositionTooltips();
    loadList(*cmbWidgetLandscape_, s.widgetLandscape);
    loadList(*cmbWidgetPortrait_, s.widgetPortrait);
    loadText(*txtLandscapeHoffset_, s.landscapeHoffset);
    loadText(*txtLandscapeVoffset_, s.landscapeYoffset);
    loadText(*txtPortraitHoffset_, s.portraitHoffset);
    loadText(*txtPortraitYoffset_, s.portraitYoffset);
    // Loaded last: if the box changes state, preventDraggingChanged runs and rewrites the current
    // orientation's offset boxes just loaded, with the host position when locked or empty when
    // not.
    loadCheckBox(*chkPreventDragging_, s.preventDragging);
}

void PositionPage::gatherIntoSettings() {
    SettingsStore& store = context_.store;
    using S = q::SettingsValues;
    // A list with nothing chosen stores "-1".
    store.setInMemory(&S::aspectHidden, listValue(*cmbAspectHidden_));
    store.setInMemory(&S::widgetPosition, listValue(*cmbWidgetPosition_));
    store.setInMemory(&S::widgetLandscape, listValue(*cmbWidgetLandscape_));
    store.setInMemory(&S::widgetPortrait, listValue(*cmbWidgetPortrait_));
    store.setInMemory(&S::landscapeHoffset, textValue(*txtLandscapeHoffset_));
    store.setInMemory(&S::landscapeYoffset, textValue(*txtLandscapeVoffset_));
    store.setInMemory(&S::portraitHoffset, textValue(*txtPortraitHoffset_));
    store.setInMemory(&S::portraitYoffset, textValue(*txtPortraitYoffset_));
    store.setInMemory(&S::preventDragging, checkBoxValue(*chkPreventDragging_));
}

bool PositionPage::inLandscape() const {
    // Any orientation text other than "landscape" counts as portrait here.
    return context_.orientation() == "landscape";
}

// aspectHidden itself waits for Save; the widget follows the choice at once.
void PositionPage::aspectHiddenChosen(int position) {
    // The orientation comes from the placement. Choosing "landscape" (2) while the placement says
    // "landscape" hides the picture; choosing "none" (0), or a list reset to -1, shows it again.
    if (context_.actsOutside())
        context_.host.picture()->setPictureHidden(
            hidesInOrientation(position, context_.placement.orientation()));
    emit changed();
}

// Placing by percent and locking at fixed positions exclude each other.
void PositionPage::widgetPositionChosen(int position) {
    const bool byPercent = position == 1;
    // Only "enabled" (1) counts, and 0 or -1 enable the lock controls again. Setting the lists to
    // 0 fires their currentIndexChanged, so changed is raised for them too when they were not
    // already at 0.
    if (byPercent) {
        cmbWidgetLandscape_->setCurrentIndex(0);
        cmbWidgetPortrait_->setCurrentIndex(0);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmbWidgetLandscape_, cmbWidgetPortrait_, txtLandscapeHoffset_, txtLandscapeVoffset_,
             txtPortraitHoffset_, txtPortraitYoffset_})
        control->setEnabled(!byPercent);
    emit changed();
}

// The widget menu's lock mark is left alone: it follows at the next Save.
void PositionPage::preventDraggingChanged(int state) {
    // A greyed box counts as locked.
    const bool locked = state != Qt::Unchecked;
    if (context_.actsOutside()) {
        context_.host.picture()->setLocked(locked);
        // Stored in memory at once, unlike the page's other settings.
        context_.store.setInMemory(&q::SettingsValues::preventDragging, locked ? "1" : "0");
    }
    // Only the current orientation's boxes change, and their textChanged raises changed as well.
    QLineEdit* left = inLandscape() ? txtLandscapeHoffset_ : txtPortraitHoffset_;
    QLineEdit* top = inLandscape() ? txtLandscapeVoffset_ : txtPortraitYoffset_;
    const QPoint at = context_.hostPosition();
    // For a host at (120, 45) in landscape, the landscape boxes read "120" and "45"; unlocking
    // empties them.
    left->setText(locked ? QString::number(at.x()) : QString());
    top->setText(locked ? QString::number(at.y()) : QString());
    emit changed();
}

// The boxes of the other orientation keep whatever tooltip they had.
void PositionPage::setPositionTooltips() {
    const q::SettingsValues& s = context_.settings();
    QLineEdit* left = inLandscape() ? txtLandscapeHoffset_ : txtPortraitHoffset_;
    QLineEdit* top = inLandscape() ? txtLandscapeVoffset_ : txtPortraitYoffset_;
    // maximiseFormX and maximiseFormY go in as stored, with "px" after them.
    left->setToolTip(QStringLiteral("Last Sampled Form X Horizontal Position : ") +
                     QString::fromStdString(s.maximiseFormX) + QStringLiteral("px"));
    top->setToolTip(QStringLiteral("Last Sampled Form Y Vertical Position : ") +
                    QString::fromStdString(s.maximiseFormY) + QStringLiteral("px"));
}
