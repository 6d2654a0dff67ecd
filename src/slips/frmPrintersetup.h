#pragma once
#include <QDialog>

class frmPrintersetup : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintersetup(QWidget* parent = nullptr);
};
