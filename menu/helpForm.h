// The one-page help window.
#pragma once

#include <QObject>

class helpForm : public QObject {
    Q_OBJECT
public:
    helpForm();
    ~helpForm() override;

    void unload();
};
