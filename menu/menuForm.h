// The hidden window that owns the right-click menu.
#pragma once

#include <QObject>

class menuForm : public QObject {
    Q_OBJECT
public:
    menuForm();
    ~menuForm() override;
};
