#pragma once
#include <QDialog>

class FormScheinNrVergabe : public QDialog {
    Q_OBJECT
public:
    explicit FormScheinNrVergabe(QWidget* parent = nullptr);
};
