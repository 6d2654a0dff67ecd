#pragma once
#include <QDialog>

class frmKenoType : public QDialog {
    Q_OBJECT
public:
    explicit frmKenoType(QWidget* parent = nullptr);
};
