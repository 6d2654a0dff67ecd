#pragma once
#include <QDialog>

class frmGruppenspiel : public QDialog {
    Q_OBJECT
public:
    explicit frmGruppenspiel(QWidget* parent = nullptr);
};
