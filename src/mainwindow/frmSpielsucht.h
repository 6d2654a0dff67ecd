#pragma once
#include <QDialog>

class frmSpielsucht : public QDialog {
    Q_OBJECT
public:
    explicit frmSpielsucht(QWidget* parent = nullptr);
};
