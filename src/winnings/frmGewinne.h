#pragma once
#include <QDialog>

class frmGewinne : public QDialog {
    Q_OBJECT
public:
    explicit frmGewinne(QWidget* parent = nullptr);
};
