#include "placement/screen.h"

void determineScreenDimensions() {}
void makeVisibleFormElements() {}
void mainScreen() {}
void rotationTimer_Timer() {}
