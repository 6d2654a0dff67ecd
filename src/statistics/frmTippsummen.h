#pragma once
#include <QDialog>

class frmTippsummen : public QDialog {
    Q_OBJECT
public:
    explicit frmTippsummen(QWidget* parent = nullptr);
};
