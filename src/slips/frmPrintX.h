#pragma once
#include <QDialog>

class frmPrintX : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintX(QWidget* parent = nullptr);
};
