#pragma once
#include <QDialog>

class frmOptionen : public QDialog {
    Q_OBJECT
public:
    explicit frmOptionen(QWidget* parent = nullptr);
};
