// The common layout of the pages: a grid in the inner frame with a caption
// column ("Auto Start :") on the left and the controls with their notes on
// the right, so every page reads the same and grows with its font.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class PreferencePage;
class QGridLayout;
class QLabel;
class QSlider;
class QWidget;

namespace pagelayout {

// Puts the inner frame inside the page frame and returns the inner frame's
// grid: column 0 captions, column 1 controls and notes.
QGridLayout* innerGrid(PreferencePage& page);

// A caption of the left column, aligned to the right, centred on its row.
QLabel* caption(const QString& text);
// A descriptive note, wrapped to the width it is given.
QLabel* note(const QString& text);

// The slider with its scale labels under it, each label placed along the
// groove in proportion to its value.
QWidget* scaledSlider(QSlider* slider, const std::vector<std::pair<int, QString>>& marks);

// Adds a caption (none when text is empty) beside the first of the widgets,
// the others under it, below the rows already there.
void addRow(QGridLayout& grid, const QString& captionText, const std::vector<QWidget*>& widgets);

// Gives the caption columns of grids nested in one another the same width,
// so that their captions and controls line up.
void alignCaptions(const std::vector<QGridLayout*>& grids);

// Ends the grid: the rows keep to the top and the space left stays below them.
void finish(QGridLayout& grid);

} // namespace pagelayout
