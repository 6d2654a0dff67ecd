#pragma once
#include <QDialog>

class frmAuswertung : public QDialog {
    Q_OBJECT
public:
    explicit frmAuswertung(QWidget* parent = nullptr);
};
