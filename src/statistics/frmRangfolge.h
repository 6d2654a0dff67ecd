#pragma once
#include <QDialog>

class frmRangfolge : public QDialog {
    Q_OBJECT
public:
    explicit frmRangfolge(QWidget* parent = nullptr);
};
