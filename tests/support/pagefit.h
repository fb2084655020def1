// Whether every control of a preferences page is shown whole at the page's
// present size: inside the page, and no smaller than it needs.
#pragma once

#include "prefs/PreferencePage.h"

#include <QString>

namespace testing {

// Empty when everything fits; otherwise what does not, one line a control.
QString controlsThatDoNotFit(PreferencePage& page);

} // namespace testing
