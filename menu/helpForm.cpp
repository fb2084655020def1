#include "menu/helpForm.h"

helpForm::helpForm() = default;
helpForm::~helpForm() = default;
void helpForm::unload() {}
