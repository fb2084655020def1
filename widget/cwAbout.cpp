#include "widget/cwAbout.h"

#include <QWidget>

cwAbout::cwAbout(QWidget* parent) : QObject(parent), widget_(new QWidget(parent)) {
    widget_->setGeometry(0, 0, 470, 670);
}

cwAbout::~cwAbout() = default;

QWidget* cwAbout::Widget() const { return widget_; }

void aboutClickEvent() {}
