// Screen metrics, the saved position, orientation placement and the rotation poll.
#pragma once

void determineScreenDimensions();
void makeVisibleFormElements();
void mainScreen();
void rotationTimer_Timer();
