#pragma once
#include <QDialog>

class frmVorhersage : public QDialog {
    Q_OBJECT
public:
    explicit frmVorhersage(QWidget* parent = nullptr);
};
