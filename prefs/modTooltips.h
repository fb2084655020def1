#pragma once

// The widget's own tooltip.
void setMainTooltips();
