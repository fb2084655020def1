// The about overlay: the about picture with the version line, faded in by the
// About command and faded out by a click.
#pragma once

#include <QObject>

class QWidget;
class QTimer;

class cwAbout : public QObject {
    Q_OBJECT
public:
    // Creates the toolkit widget as a child of parent (the about window).
    explicit cwAbout(QWidget* parent);
    ~cwAbout() override;

    QWidget* Widget() const;

private:
    QWidget* widget_ = nullptr;
};

// The About command of the menu and of the preferences window.
void aboutClickEvent();
