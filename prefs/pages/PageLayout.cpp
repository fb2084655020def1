/*
 * Builds the grid that the pages share. innerGrid places the page's inner frame and returns its
 * grid, and addRow appends a caption with its controls below the rows already there. alignCaptions
 * evens the caption columns of nested grids, and finish adds the stretch that keeps the rows at
 * the top. A page calls innerGrid first and finish after its last row.
 */
#include "prefs/pages/PageLayout.h"

#include "prefs/PreferencePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace pagelayout {

namespace {
constexpr int kGroupGap = 6;
} // namespace

QGridLayout* innerGrid(PreferencePage& page) {
    auto* frame = new QVBoxLayout(&page);
    frame->addWidget(page.inner());
    auto* grid = new QGridLayout(page.inner());
    grid->setContentsMargins(0, 0, 0, 0);
    // Column 1 takes all the spare width, so the caption column keeps its size hint.
    grid->setColumnStretch(1, 1);
    return grid;
}

QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A note takes the width of its column, and the caption column keeps
    // only what its captions need.
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    label->setSizePolicy(policy);
    return label;
}

QWidget* scaledSlider(QSlider* slider, const std::vector<std::pair<int, QString>>& marks) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(slider);
    auto* scale = new QHBoxLayout;
    // Each gap's stretch factor is the difference between neighbouring mark values: marks 20, 60
    // and 100 give stretches of 40 and 40, so the middle label sits roughly midway.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (i > 0)
            scale->addStretch(marks[i].first - marks[i - 1].first);
        scale->addWidget(new QLabel(marks[i].second));
    }
    column->addLayout(scale);
    return holder;
}

void addRow(QGridLayout& grid, const QString& captionText, const std::vector<QWidget*>& widgets) {
    int row = grid.rowCount();
    // A little air between one caption's group and the next.
    if (row > 1)
        grid.addItem(new QSpacerItem(0, kGroupGap, QSizePolicy::Minimum, QSizePolicy::Fixed), row++,
                     0);
    // An empty caption adds no label, and the widgets still go in column 1.
    if (!captionText.isEmpty()) {
        // The caption shares the first control's row, centred on it.
        QLabel* label = caption(captionText);
        grid.addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        if (!widgets.empty())
            label->setBuddy(widgets.front());
    }
    for (QWidget* widget : widgets)
        grid.addWidget(widget, row++, 1);
}

// Spacer rows have no widget, and non-label widgets in column 0 are skipped, so only caption
// labels set the width.
void alignCaptions(const std::vector<QGridLayout*>& grids) {
    int widest = 0;
    for (QGridLayout* grid : grids)
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    widest = std::max(widest, label->sizeHint().width());
    for (QGridLayout* grid : grids)
        grid->setColumnMinimumWidth(0, widest);
}

void finish(QGridLayout& grid) {
    // The stretch goes on the empty row after the last one, which takes up the spare height.
    grid.setRowStretch(grid.rowCount(), 1);
}

} // namespace pagelayout
