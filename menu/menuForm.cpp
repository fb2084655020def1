#include "menu/menuForm.h"

menuForm::menuForm() = default;
menuForm::~menuForm() = default;
