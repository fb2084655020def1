/*
 * An empty function: calling setMainTooltips sets no tooltip and changes nothing.
 */
#include "prefs/modTooltips.h"

void setMainTooltips() {}
