#include "widget/cfMain.h"

#include "startup/modMain.h"

#include <QWidget>

cfMain::cfMain() = default;

cfMain::~cfMain() {
    unloadAboutForm();
    unloadVelmarForm();
}

void cfMain::InitAndShowAsFreeForm(int, int, int, int, const std::string&) {}

void cfMain::removeAllChildWidgets() {}

void cfMain::unloadAboutForm() {
    delete aboutForm;
    aboutForm = nullptr;
    g.aboutWidget = nullptr;
}

void cfMain::unloadVelmarForm() {
    delete velmarForm;
    velmarForm = nullptr;
    g.imageWidget = nullptr;
}

void createFormOnCurrentDisplay() {}
