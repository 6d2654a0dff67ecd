#pragma once
#include <QDialog>

class frmZahlenauswahl : public QDialog {
    Q_OBJECT
public:
    explicit frmZahlenauswahl(QWidget* parent = nullptr);
};
