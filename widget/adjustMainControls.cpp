#include "widget/adjustMainControls.h"

#include "startup/modMain.h"

void adjustMainControls() { q::validateInputs(g); }
