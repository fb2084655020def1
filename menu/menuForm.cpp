#include "menu/menuForm.h"

menuForm::menuForm() = default;
menuForm::~menuForm() = default;

void menuForm::unload() {}
void menuForm::popupAt(const QPoint&) {}

void applyFunctionsSwitchRule() {}
void applyDevelopmentItemRule() {}
void setLockMark(bool) {}
void applyHideCaptionRule() {}
